"""The names the lakes extract's script gives lakes that their source leaves nameless."""
import json
import os
import sys
import tempfile
import unittest
from unittest import mock

sys.dont_write_bytecode = True  # the source tree stays as checked out
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "maps"))
import name_lakes  # noqa: E402


def box(west, south, east, north):
    return [[west, south], [east, south], [east, north], [west, north], [west, south]]


def topology(name, areas):
    """An unquantized-looking TopoJSON (scale 1) of one object of named rings, one arc each."""
    arcs, geometries = [], []
    for area_name, ring in areas:
        deltas = [ring[0]] + [[b[0] - a[0], b[1] - a[1]] for a, b in zip(ring, ring[1:])]
        geometries.append({"type": "Polygon", "arcs": [[len(arcs)]], "properties": {"name": area_name}})
        arcs.append(deltas)
    return {"type": "Topology", "transform": {"scale": [1, 1], "translate": [0, 0]}, "arcs": arcs,
            "objects": {name: {"type": "GeometryCollection", "geometries": geometries}}}


class NameLakes(unittest.TestCase):
    def names(self, lakes, states, countries, known=(("Great Salt Lake", 41.1, -112.5),)):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(name_lakes, "KNOWN", list(known)):
            paths = [os.path.join(folder, n) for n in ("lakes.json", "states.json", "countries.json")]
            documents = [{"type": "FeatureCollection", "features": [
                {"type": "Feature", "properties": {"area_km2": 1},
                 "geometry": {"type": "Polygon", "coordinates": [ring]}} for ring in lakes]},
                topology("states", states), topology("countries", countries)]
            for path, document in zip(paths, documents):
                with open(path, "w") as f:
                    json.dump(document, f)
            name_lakes.main(*paths)
            with open(paths[0]) as f:
                return [feature["properties"]["name"] for feature in json.load(f)["features"]]

    def test_cases(self):
        states = [("Utah", box(-114, 37, -109, 42))]
        countries = [("United States of America", box(-125, 25, -67, 49)), ("Canada", box(-140, 49, -52, 70)),
                     # Cut open at 180 degrees: it would hold every longitude between its ends.
                     ("Russia", [[170, 60], [180, 60], [-180, 60], [-170, 60], [-170, 70], [170, 70], [170, 60]])]
        lakes = [
            box(-112.8, 40.7, -112.2, 41.6),  # holds the point of Great Salt Lake
            box(-111, 38, -110.5, 38.5),      # inside Utah: the state comes before the country
            box(-100, 52, -99, 53),           # in Canada
            [[-100, 48.5], [-99, 48.5], [-99, 50], [-99, 51], [-99, 52], [-100, 52], [-100, 51],
             [-100, 48.5]],                   # across the border, most of its shore in Canada
            box(-100, 30, -99, 31),           # in the United States, outside any state given
            box(-31, 64, -30, 65),            # in nothing known, nor in the band of Russia's cut
        ]
        names = self.names(lakes, states, countries)
        self.assertEqual(names[:6], ["Great Salt Lake", "Lake in Utah", "Lake in Canada", "Lake in Canada",
                                     "Lake in the United States", "Lake"])

    def test_a_known_lake_without_its_point_is_an_error(self):
        # A name of the table that no lake takes means the table or the extract is wrong.
        with self.assertRaises(SystemExit):
            self.names([box(-112.8, 40.7, -112.2, 41.6)], [], [],
                       [("Great Salt Lake", 41.1, -112.5), ("Lake Erie", 42.2, -81.2)])


if __name__ == "__main__":
    sys.exit(unittest.main())
