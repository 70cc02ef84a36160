#!/usr/bin/env python3
"""Plots the loci of a JSON table written by `nerin --json-table`.

    python3 docs/plot_table.py TABLE.json OUT.png

Left: every stored curve in the state plane, one colour per label (for a
point of state pairs, its left state). Right: the points of the classified
Hugoniot loci, coloured by their viscSignsType. Both in the box the
state-space picture shows, [-2, 3] x [-1, 3].
"""
import json
import sys

import matplotlib.pyplot as plt


def curves(value):
    """The polylines of a stored result: lists of point objects."""
    value = value.get("classification_", value)  # a classified Hugoniot locus
    while "classif_" in value:  # a classified locus: its classification
        value = value["classif_"]
    for key in ("plCurve_", "cCurve_"):  # classified / unclassified curves
        if key in value:
            return value[key]
    return []


def coords(point):
    """The 2, 3 or 4 coordinates of a point object."""
    return (point.get("coords") or point["coords_"])["data_"]


def main(table_path, picture_path):
    with open(table_path) as f:
        table = json.load(f)
    fig, (loci, types) = plt.subplots(1, 2, figsize=(12, 5))
    colours = plt.get_cmap("tab20").colors
    seen = {}  # label -> colour
    by_type = {}  # viscSignsType -> Hugoniot points
    for entry in table:
        label, value = entry["label"], entry["value"]
        colour = colours[len(seen) % len(colours)] if label not in seen else seen[label]
        for curve in curves(value):
            u = [coords(p)[0] for p in curve]
            v = [coords(p)[1] for p in curve]
            loci.plot(u, v, color=colour, label=None if label in seen else label)
            seen[label] = colour
            if label.startswith("Hugoniot at point"):
                for p in curve:
                    by_type.setdefault(p["viscSignsType"], []).append(coords(p)[:2])
    for name, points in sorted(by_type.items()):
        types.scatter(*zip(*points), s=4, label=name)
    box = dict(xlim=(-2, 3), ylim=(-1, 3), xlabel="u", ylabel="v", aspect="equal")
    loci.set(title="stored loci", **box)
    loci.legend(fontsize="small")
    types.set(title="Hugoniot points by viscSignsType", **box)
    types.legend(fontsize="small", markerscale=3)
    fig.savefig(picture_path, dpi=100)


if __name__ == "__main__":
    main(*sys.argv[1:3])
