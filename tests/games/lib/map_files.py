#!/usr/bin/env python3
"""Writes ".rmp" maps and ".rts" tilesets for the test games, byte by byte from the file
layouts (not through the engine's own writer).

Usage: map_files.py DESCRIPTION.json FOLDER
writes every map and tileset the description names into FOLDER. The description:

  {"tilesets": {"NAME.rts": TILESET, ...},
   "maps": {"NAME.rmp": MAP, ...}}

  TILESET: {"tileWidth": 16, "tileHeight": 16,
            "tiles": [TILE, ...]}
  TILE:    [r, g, b, a] (one colour), or {"color": [r, g, b, a], "animated": 1, "next": 1,
           "delay": 2, "name": "water"}
  MAP:     {"tileset": TILESET (embedded) or "tilesetFile": "NAME.rts",
            "layers": [LAYER, ...], "startX": 0, "startY": 0, "startLayer": 0,
            "repeating": 0, "music": "", "entry": "", "exit": "",
            "north": "", "east": "", "south": "", "west": "",
            "triggers": [[x, y, layer, script], ...],
            "zones": [[x1, y1, x2, y2, layer, steps, script], ...]}
  LAYER:   {"width": 4, "height": 3, "cells": "(x + y) % 4" (a Python expression of x and y)
            or [[row of tile indices], ...], "name": "", "visible": 1, "parallax": 0,
            "parallaxX": 1.0, "parallaxY": 1.0, "scrollingX": 0.0, "scrollingY": 0.0,
            "reflective": 0}
"""
import json
import os
import struct
import sys


def string_bytes(text):
    data = text.encode("latin-1")
    return struct.pack("<H", len(data)) + data


def tile_of(description):
    if isinstance(description, list):
        description = {"color": description}
    return {
        "color": bytes(description["color"]),
        "animated": description.get("animated", 0),
        "next": description.get("next", 0),
        "delay": description.get("delay", 0),
        "name": description.get("name", ""),
    }


def tileset_bytes(tileset):
    width, height = tileset["tileWidth"], tileset["tileHeight"]
    tiles = [tile_of(t) for t in tileset["tiles"]]
    out = b".rts" + struct.pack("<HHHHHBB", 1, len(tiles), width, height, 32, 0, 1)
    out += bytes(240)
    for tile in tiles:
        out += tile["color"] * (width * height)
    for tile in tiles:
        name = tile["name"].encode("latin-1")
        # reserved, animated, next, delay, reserved, obstruction type 2, no segments, name
        # length, editor flag, 19 reserved bytes
        out += struct.pack("<BBHHBBHHB", 0, tile["animated"], tile["next"], tile["delay"], 0, 2,
                           0, len(name), 0)
        out += bytes(19) + name
    return out


def cells_of(layer):
    width, height = layer["width"], layer["height"]
    cells = layer["cells"]
    if isinstance(cells, str):
        return [eval(cells, {}, {"x": x, "y": y}) for y in range(height) for x in range(width)]
    return [cell for row in cells for cell in row]


def layer_bytes(layer):
    width, height = layer["width"], layer["height"]
    flags = (0 if layer.get("visible", 1) else 1) | (2 if layer.get("parallax", 0) else 0)
    out = struct.pack("<HHHffffIB", width, height, flags, layer.get("parallaxX", 1.0),
                      layer.get("parallaxY", 1.0), layer.get("scrollingX", 0.0),
                      layer.get("scrollingY", 0.0), 0, layer.get("reflective", 0))
    out += bytes(3) + string_bytes(layer.get("name", ""))
    cells = cells_of(layer)
    assert len(cells) == width * height, "a layer needs width x height cells"
    return out + struct.pack("<%dH" % len(cells), *cells)


def map_bytes(description):
    layers = description["layers"]
    triggers = description.get("triggers", [])
    zones = description.get("zones", [])
    tileset_file = description.get("tilesetFile", "")
    out = b".rmp" + struct.pack("<HBBBHHHBBHHB", 1, 0, len(layers), 0, len(triggers),
                                description.get("startX", 0), description.get("startY", 0),
                                description.get("startLayer", 0), 0, 9, len(zones),
                                description.get("repeating", 0))
    out += bytes(234)
    for text in (tileset_file, description.get("music", ""), "", description.get("entry", ""),
                 description.get("exit", ""), description.get("north", ""),
                 description.get("east", ""), description.get("south", ""),
                 description.get("west", "")):
        out += string_bytes(text)
    for layer in layers:
        out += layer_bytes(layer)
    for x, y, layer, script in triggers:
        out += struct.pack("<HHHH", x, y, layer, 2) + bytes(8) + string_bytes(script)
    for x1, y1, x2, y2, layer, steps, script in zones:
        out += struct.pack("<HHHHHH", x1, y1, x2, y2, layer, steps) + bytes(4)
        out += string_bytes(script)
    if not tileset_file:
        out += tileset_bytes(description["tileset"])
    return out


def main():
    description_path, folder = sys.argv[1], sys.argv[2]
    with open(description_path) as source:
        description = json.load(source)
    os.makedirs(folder, exist_ok=True)
    for name, tileset in description.get("tilesets", {}).items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(tileset_bytes(tileset))
    for name, map_description in description.get("maps", {}).items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(map_bytes(map_description))


if __name__ == "__main__":
    main()
