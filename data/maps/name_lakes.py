#!/usr/bin/env python3
"""Names the lakes of the extract (source/lakes.geo.json), whose source carries no names: a
lake that holds one of the points of KNOWN takes that name, any other is named after the US
state or the country that most of its shore lies in ("Lake in Minnesota", "Lake in Canada"),
from the outlines of the two other sources. Run after trim_lakes.py:

  python3 name_lakes.py source/lakes.geo.json source/us-counties-10m.json source/world-countries-50m.json
"""
import json
import sys
from collections import Counter

# (name, latitude, longitude of a point in the lake's water).
KNOWN = [
    ("Lake Superior", 47.7, -87.5),
    ("Lakes Michigan and Huron", 44.0, -87.0),
    ("Lake Erie", 42.2, -81.2),
    ("Lake Ontario", 43.7, -77.9),
    ("Lake St. Clair", 42.45, -82.7),
    ("Great Salt Lake", 41.1, -112.5),
    ("Lake of the Woods", 49.3, -94.8),
    ("Lake Okeechobee", 26.95, -80.8),
    ("Lake Champlain", 44.5, -73.3),
    ("Lake Winnipeg", 52.5, -97.6),
    ("Lake Winnipegosis", 52.4, -99.9),
    ("Lake Manitoba", 51.0, -98.8),
    ("Lake Nipigon", 49.8, -88.5),
    ("Lake Athabasca", 59.2, -109.0),
    ("Great Slave Lake", 61.7, -114.0),
    ("Great Bear Lake", 66.0, -120.0),
    ("Caspian Sea", 42.0, 51.0),
    ("Lake Victoria", -1.0, 33.0),
    ("Lake Tanganyika", -6.0, 29.6),
    ("Lake Malawi", -12.0, 34.5),
    ("Lake Baikal", 53.5, 108.0),
    ("Lake Ladoga", 61.0, 31.5),
    ("Lake Onega", 61.9, 35.3),
    ("Lake Titicaca", -15.9, -69.4),
    ("Lake Nicaragua", 11.5, -85.4),
]
SAMPLES = 12  # shore points that vote for a lake's state or country
SHORT = {"United States of America": "the United States"}  # names fit in 29 characters


def inside(rings, lon, lat):
    """Even-odd rule over every ring of a polygon or several."""
    hit = False
    for ring in rings:
        for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1]):
            if (y1 > lat) != (y2 > lat) and lon < x1 + (lat - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
    return hit


def topology_areas(path, name):
    """(name, rings, bounding box) of each named geometry of one object of a TopoJSON file."""
    with open(path) as f:
        topology = json.load(f)
    scale = topology["transform"]["scale"]
    translate = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        line = []
        for dx, dy in arc:
            x += dx
            y += dy
            line.append((x * scale[0] + translate[0], y * scale[1] + translate[1]))
        arcs.append(line)

    def ring(indexes):
        out = []
        for i in indexes:
            arc = arcs[i] if i >= 0 else arcs[~i][::-1]
            out.extend(arc if not out else arc[1:])
        return out

    areas = []
    for geometry in topology["objects"][name]["geometries"]:
        polygons = {"Polygon": [geometry.get("arcs", [])], "MultiPolygon": geometry.get("arcs", [])}
        rings = [ring(r) for polygon in polygons.get(geometry["type"], []) for r in polygon]
        # A ring cut open at 180 degrees (eastern Russia, Fiji, Antarctica) jumps across the
        # map and would hold a band of every longitude: its land is left unnamed.
        rings = [r for r in rings if all(abs(a[0] - b[0]) < 180 for a, b in zip(r, r[1:]))]
        points = [p for r in rings for p in r]
        if not points:
            continue
        box = (min(p[0] for p in points), min(p[1] for p in points),
               max(p[0] for p in points), max(p[1] for p in points))
        areas.append((geometry["properties"]["name"], rings, box))
    return areas


def where(areas, lon, lat):
    for name, rings, (west, south, east, north) in areas:
        if west <= lon <= east and south <= lat <= north and inside(rings, lon, lat):
            return name
    return None


def main(lakes_path, states_path, countries_path):
    states = topology_areas(states_path, "states")
    countries = topology_areas(countries_path, "countries")
    with open(lakes_path) as f:
        document = json.load(f)
    known = dict((name, False) for name, _, _ in KNOWN)
    for feature in document["features"]:
        ring = [tuple(p) for p in feature["geometry"]["coordinates"][0]]
        name = next((n for n, lat, lon in KNOWN if inside([ring], lon, lat)), None)
        if name is not None:
            known[name] = True
        else:
            votes = Counter()
            for point in ring[::max(1, len(ring) // SAMPLES)]:
                place = where(states, *point) or where(countries, *point)
                if place:
                    votes[place] += 1
            place = votes.most_common(1)[0][0] if votes else None
            name = "Lake in " + SHORT.get(place, place) if place else "Lake"
        feature["properties"] = {"name": name, **feature["properties"]}
    missing = [name for name, found in known.items() if not found]
    if missing:
        sys.exit("no lake holds the point of: " + ", ".join(missing))
    with open(lakes_path, "w") as f:
        json.dump(document, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
