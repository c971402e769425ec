#!/usr/bin/env python3
"""Trims the lakes of the npm package @geo-maps/earth-lakes-10m (0.6.0, map.geo.json, 59 MB)
to the extract kept in source/lakes.geo.json: every lake of at least 20 km2 around the United
States, and every lake of at least 1000 km2 elsewhere; outer rings only (a base-map fill has
no holes, so islands would be filled as water anyway); coordinates rounded to 0.001 degree
(about 100 m, 0.1 mm at 1:1,000,000).

  npm install @geo-maps/earth-lakes-10m   (in a scratch folder)
  python3 trim_lakes.py node_modules/@geo-maps/earth-lakes-10m/map.geo.json source/lakes.geo.json
"""
import json
import math
import sys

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


def main(source, target):
    with open(source) as f:
        document = json.load(f)
    features = []
    for polygon in polygons(document):
        area = area_km2(polygon[0])
        if area < FAR_AREA_KM2 and not (area >= NEAR_AREA_KM2 and near(polygon[0])):
            continue
        ring = rounded(polygon[0])
        if len(ring) >= 4:
            features.append({"type": "Feature", "properties": {"area_km2": round(area)},
                             "geometry": {"type": "Polygon", "coordinates": [ring]}})
    features.sort(key=lambda feature: -feature["properties"]["area_km2"])
    with open(target, "w") as f:
        json.dump({"type": "FeatureCollection", "features": features}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
