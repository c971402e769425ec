#!/usr/bin/env python3
"""Trims the lakes of the npm package @geo-maps/earth-lakes-10m (0.6.0, map.geo.json, 59 MB)
to the extract kept in source/lakes.geo.json: every lake of at least 20 km2 around the United
States, and every lake of at least 1000 km2 elsewhere; outer rings only (a base-map fill has
no holes, so islands would be filled as water anyway); coordinates rounded to 0.001 degree
(about 100 m, 0.1 mm at 1:1,000,000).

The package cuts its lakes into tiles along meridians and parallels (Lake Superior at 90 W,
Lake Victoria at the equator and at 33.75 E): pieces that meet along such a line are joined
again first, so that a lake is one ring, measured whole, with no seam drawn across its water.

  npm install @geo-maps/earth-lakes-10m   (in a scratch folder)
  python3 trim_lakes.py node_modules/@geo-maps/earth-lakes-10m/map.geo.json source/lakes.geo.json
"""
import json
import math
import sys
from collections import Counter

NEAR_AREA_KM2 = 20.0
FAR_AREA_KM2 = 1000.0
# South, west, north, east (degrees): wider than the United States map's clip box.
NEAR_BOX = (20.0, -135.0, 53.0, -55.0)
EARTH_RADIUS_KM = 6371.0088


def area_km2(ring):
    """Equal-area (sinusoidal) shoelace, as the importer measures it."""
    lon0 = ring[0][0]
    points = [(math.radians(lon - lon0) * math.cos(math.radians(lat)) * EARTH_RADIUS_KM,
               math.radians(lat) * EARTH_RADIUS_KM) for lon, lat in ring]
    twice = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
    return abs(twice) / 2


def near(ring):
    south, west, north, east = NEAR_BOX
    lons = [p[0] for p in ring]
    lats = [p[1] for p in ring]
    return min(lats) <= north and max(lats) >= south and min(lons) <= east and max(lons) >= west


def rounded(ring):
    out = []
    for lon, lat in ring:
        point = [round(lon, 3), round(lat, 3)]
        if not out or out[-1] != point:
            out.append(point)
    return out


def polygons(geometry):
    if geometry["type"] == "Polygon":
        yield geometry["coordinates"]
    elif geometry["type"] == "MultiPolygon":
        yield from geometry["coordinates"]
    elif geometry["type"] == "GeometryCollection":
        for member in geometry["geometries"]:
            yield from polygons(member)


def open_ring(ring):
    return ring[:-1] if len(ring) > 1 and ring[0] == ring[-1] else list(ring)


def signed_area(ring):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:] + ring[:1])) / 2


def line_edges(ring):
    """The ring's edges along a meridian or parallel: ((axis, value), low, high, start, end)."""
    for a, b in zip(ring, ring[1:] + ring[:1]):
        for axis in (0, 1):
            if a[axis] == b[axis] and a[1 - axis] != b[1 - axis]:
                low, high = sorted((a[1 - axis], b[1 - axis]))
                yield (axis, a[axis]), low, high, tuple(a), tuple(b)


def find(parent, i):
    while parent[i] != i:
        parent[i] = parent[parent[i]]
        i = parent[i]
    return i


def cut_groups(rings):
    """The sets of rings (counter-clockwise) that share a stretch of a meridian or parallel,
    water on both sides: pieces of one lake that the source's tiles cut apart. Two lakes never
    share an edge, so a shared stretch is always such a cut."""
    by_line = {}
    for index, ring in enumerate(rings):
        for line, low, high, _, _ in line_edges(ring):
            by_line.setdefault(line, []).append((low, high, index))
    parent = list(range(len(rings)))
    for edges in by_line.values():
        if len(edges) < 2:
            continue
        edges.sort()
        reach, owner = edges[0][1], edges[0][2]
        for low, high, index in edges[1:]:
            # Edges of one ring along one line never overlap: an overlap is another ring's.
            if low < reach and index != owner:
                parent[find(parent, index)] = find(parent, owner)
            if high > reach:
                reach, owner = high, index
    groups = {}
    for index in range(len(rings)):
        groups.setdefault(find(parent, index), []).append(index)
    return [members for members in groups.values() if len(members) > 1]


def dissolved(rings):
    """The outlines of the water of rings that meet along tile edges: every edge along such a
    line is split where another ring's edge there ends, the stretches that both sides share
    cancel, and what is left is chained into rings again. Counter-clockwise rings only (a lake
    enclosed by the pieces would be a hole, and a base-map fill has none)."""
    breaks = {}
    for ring in rings:
        for line, _, _, a, b in line_edges(ring):
            breaks.setdefault(line, set()).update((a[1 - line[0]], b[1 - line[0]]))
    edges = Counter()
    for ring in rings:
        for a, b in zip(ring, ring[1:] + ring[:1]):
            a, b = tuple(a), tuple(b)
            axis = 0 if a[0] == b[0] else 1 if a[1] == b[1] else None
            if axis is None or (axis, a[axis]) not in breaks:
                edges[(a, b)] += 1
                continue
            low, high = sorted((a[1 - axis], b[1 - axis]))
            cuts = sorted(v for v in breaks[(axis, a[axis])] if low < v < high)
            if a[1 - axis] > b[1 - axis]:
                cuts.reverse()
            points = [a] + [(a[0], v) if axis == 0 else (v, a[1]) for v in cuts] + [b]
            for p, q in zip(points, points[1:]):
                edges[(p, q)] += 1
    for (a, b) in list(edges):
        shared = min(edges[(a, b)], edges.get((b, a), 0))
        if shared and a < b:
            edges[(a, b)] -= shared
            edges[(b, a)] -= shared
    outgoing = {}
    for (a, b), count in edges.items():
        outgoing.setdefault(a, []).extend([b] * count)
    result = []
    for start in list(outgoing):
        while outgoing.get(start):
            ring, at = [start], outgoing[start].pop()
            while at != start and outgoing.get(at):
                ring.append(at)
                at = outgoing[at].pop()
            if len(ring) >= 3 and signed_area(ring) > 0:
                result.append([list(p) for p in ring])
    return result


def dissolve_seams(rings):
    """Joins the pieces of lakes that the source cut along tile edges, in place: the joined
    lakes take the place of their first piece (a list of rings there), the other pieces become
    None; every other entry stays a ring."""
    oriented = [r if signed_area(r) > 0 else r[::-1] for r in (open_ring(r) for r in rings)]
    for members in cut_groups(oriented):
        whole = dissolved([oriented[i] for i in members])
        rings[members[0]] = [r + r[:1] for r in whole]
        for index in members[1:]:
            rings[index] = None
    return rings


def main(source, target):
    with open(source) as f:
        document = json.load(f)
    features = []
    lakes = dissolve_seams([polygon[0] for polygon in polygons(document)])
    for ring in [r for entry in lakes if entry is not None
                 for r in (entry if isinstance(entry[0][0], list) else [entry])]:
        area = area_km2(ring)
        if area < FAR_AREA_KM2 and not (area >= NEAR_AREA_KM2 and near(ring)):
            continue
        ring = rounded(ring)
        if len(ring) >= 4:
            features.append({"type": "Feature", "properties": {"area_km2": round(area)},
                             "geometry": {"type": "Polygon", "coordinates": [ring]}})
    features.sort(key=lambda feature: -feature["properties"]["area_km2"])
    with open(target, "w") as f:
        json.dump({"type": "FeatureCollection", "features": features}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
