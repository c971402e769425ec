"""The lakes extract's joining of pieces that the source's tiles cut apart."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # the source tree stays as checked out
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "maps"))
import trim_lakes  # noqa: E402


def box(west, south, east, north, clockwise=False):
    ring = [[west, south], [east, south], [east, north], [west, north], [west, south]]
    return ring[::-1] if clockwise else ring


def lakes(rings):
    """The planar areas of the rings after joining, smallest first."""
    out = []
    for entry in trim_lakes.dissolve_seams([list(r) for r in rings]):
        if entry is None:
            continue
        for ring in entry if isinstance(entry[0][0], list) else [entry]:
            assert ring[0] == ring[-1], "every ring stays closed"
            out.append(abs(trim_lakes.signed_area(trim_lakes.open_ring(ring))))
    return sorted(out)


class DissolveSeams(unittest.TestCase):
    # (name, rings, areas of the lakes after joining)
    CASES = [
        ("halves of a lake cut at a meridian", [box(0, 0, 2, 2), box(2, 0, 3, 2)], [6.0]),
        ("either winding", [box(0, 0, 2, 2, True), box(2, 0, 3, 2)], [6.0]),
        ("halves cut at a parallel, their ends not matching",
         [[[0, 0], [2, 0], [2, 1], [1.5, 1], [0.5, 1], [0, 1], [0, 0]],
          [[0, 1], [0.5, 1], [1.8, 1], [2, 1], [2, 2], [0, 2], [0, 1]]], [4.0]),
        ("four quarters meeting at a corner",
         [box(0, 0, 1, 1), box(1, 0, 2, 1), box(0, 1, 1, 2), box(1, 1, 2, 2)], [4.0]),
        # Land reaches the cut from the north: the line is water on both sides only south of it.
        ("pieces that share only part of the cut",
         [box(0, 0, 1, 3), [[1, 0], [2, 0], [2, 3], [1.5, 3], [1.5, 2], [1, 2], [1, 0]]], [5.5]),
        # An island on the cut is enclosed by the joined lake; a fill has no holes.
        ("an island on the cut is water like every island",
         [box(0, 0, 1, 3), [[1, 0], [2, 0], [2, 3], [1, 3], [1, 2], [1.5, 2], [1.5, 1], [1, 1], [1, 0]]],
         [6.0]),
        ("lakes that only touch at a corner stay apart", [box(0, 0, 1, 1), box(1, 1, 2, 2)], [1.0, 1.0]),
        ("lakes on one line without a shared stretch stay apart", [box(0, 0, 1, 1), box(1, 2, 2, 3)], [1.0, 1.0]),
        ("a lone lake is left as it is", [box(0, 0, 1, 1)], [1.0]),
    ]

    def test_cases(self):
        for name, rings, areas in self.CASES:
            with self.subTest(name):
                self.assertEqual([round(a, 9) for a in lakes(rings)], areas)

    def test_lone_lake_keeps_its_points_and_winding(self):
        ring = box(0, 0, 1, 1, True)
        self.assertEqual(trim_lakes.dissolve_seams([list(ring)]), [ring])

    def test_joined_lake_has_no_edge_along_the_cut(self):
        (joined,), *_ = trim_lakes.dissolve_seams([box(0, 0, 2, 2), box(2, 0, 3, 2)])
        on_cut = [(a, b) for a, b in zip(joined, joined[1:]) if a[0] == b[0] == 2]
        self.assertEqual(on_cut, [])


if __name__ == "__main__":
    sys.exit(unittest.main())
