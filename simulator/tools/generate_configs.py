#!/usr/bin/env python3
"""Writes each simulated model's blocks of the three shipped configuration files
from its camera table (simulator/models/*.json).

Blocks of other models in the files are kept as they are; a model's block is
replaced where it stands, or appended when the file has none yet.

A listed capability's "labels" ([value, text] pairs) become its resource
strings, the texts a list of texts shows for the camera values.

    generate_configs.py [--root DIR] [--check]

--check writes nothing and fails when a file differs from what it would write.
"""

import argparse
import difflib
import json
import pathlib
import re
import sys

DATA_TYPES = {"INT8": 1, "UINT8": 2, "INT16": 3, "UINT16": 4, "INT32": 5, "UINT32": 6,
              "INT64": 7, "UINT64": 8, "AUINT8": 0x4002, "STR": 0xFFFF}
GET_DESC, GET_VALUE, GET_DESC_EX, GET_VALUE_EX = 0x1014, 0x1015, 0x943A, 0x943B
SELECTORS = 320


def number(v):
    return int(v, 0) if isinstance(v, str) else int(v)


def capability_ids(root):
    """Capability constant names to identifiers, from the module's own table."""
    ids = {}
    text = (root / "include/HvTROVCapabilities.def").read_text()
    for m in re.finditer(r"^HV_TROV_CAPABILITY\((0x[0-9A-Fa-f]+),\s*(\w+)\)", text, re.M):
        ids[m.group(2)] = int(m.group(1), 16)
    return ids


def dc_block(model):
    dc = model["dcConfig"]
    version = model["deviceInfo"]["deviceVersion"]
    out = [f"<model:{dc['name']}>", f"<versionInfo:{version}>",
           f"<DCCodeDefaultMap:{dc.get('versionSelector', 0)}>"]
    out += [f"({key},{text})" for key, text in dc.get("versionMap", [])]
    out += ["</DCCodeDefaultMap>", "<PTPVendorCmdVersionMap>"]
    out += [f"({number(code)},{text})" for code, text in dc.get("vendorCmdVersionMap", [])]
    out += ["</PTPVendorCmdVersionMap>", "</versionInfo>"]
    by_selector = {}
    for p in model["properties"]:
        if "sel" in p:
            if p["sel"] in by_selector:
                raise ValueError(f"selector {p['sel']} listed twice")
            by_selector[p["sel"]] = p
    for sel in range(SELECTORS):
        p = by_selector.get(sel)
        if p is None:
            out.append(f"<usPropSel:{sel},0,0,0,0,0,0,0,0,0>")
        else:
            code = number(p["code"])
            kind, default, minimum, maximum = (number(x) for x in p["dc"])
            by_desc = p.get("read", "desc" if kind == 1 else "value") == "desc"
            # A 32-bit code, or one the camera answers in the extended layout
            # though it fits 16 bits, goes by the extended operations.
            if code > 0xFFFF or p.get("extended", False):
                op = GET_DESC_EX if by_desc else GET_VALUE_EX
            else:
                op = GET_DESC if by_desc else GET_VALUE
            settable = 1 if p.get("settable", False) else 0
            out.append(f"<usPropSel:{sel},{code},{kind},{default},{minimum},{maximum},{settable},0,"
                       f"{DATA_TYPES[p['type']]},{op}>")
            if p.get("conv"):
                out.append("<PropConv>")
                out += [f"({ptp},{dcv})" for ptp, dcv in p["conv"]]
                out.append("</PropConv>")
        out.append("</usPropSel>")
    out.append("<PTPCommandList>")
    out += [f'<PTPCommand:{number(code)},"{name}">' for code, name in dc.get("commands", [])]
    out += ["</PTPCommandList>", "</model>"]
    return (dc["name"], version), "\n".join(out) + "\n"


def capability_id(model_name, name, ids):
    if name not in ids:
        raise ValueError(f"{model_name}: no capability named {name}")
    return ids[name]


def resource_string(model_name, cap_name, label):
    """One label of a listed value, [value, text]: the text the module shows for that camera value."""
    value, text = number(label[0]), str(label[1])
    if '"' in text or "<" in text:
        raise ValueError(f"{model_name}: label {text!r} of {cap_name} holds a quote or a '<'")
    return f"<resourcestring>{value},0,\"{text}\"</resourcestring>"


def trov_block(model, ids):
    trov = model["trovLayer"]
    name = model["deviceInfo"]["model"]
    version = model["deviceInfo"]["deviceVersion"]
    out = [f"<model:{name}>", f"<version>{version}</version>", f"<support>{trov['support']}</support>",
           f"<lvheader>{model['liveView']['headerSize']}</lvheader>", "<caplist>"]
    for cap in trov["capabilities"]:
        # An identifier the module names no constant for is given as "id".
        if "id" in cap:
            cid = number(cap["id"])
        else:
            cid = capability_id(name, cap["name"], ids)
        ops = cap["operations"]
        out += [f"<capability:{cap['name']}-{cid}>",
                f"<description>0,{cid},\"{cap.get('description', cap['name'])}\"</description>"]
        if cap.get("labels"):
            out.append("<resourcestringList>")
            out += [resource_string(name, cap["name"], label) for label in cap["labels"]]
            out.append("</resourcestringList>")
        out += [f"<defoperation:{ops}></defoperation>", f"<allowedoperation:{ops}></allowedoperation>"]
        # A capability that computes its value from others names them: those in
        # "observes" are watched (a change of one reads the value again), those
        # in "reads" are only held for reading.
        out.append("<observercapList>")
        for watched, observed in ([(True, n) for n in cap.get("observes", [])] +
                                  [(False, n) for n in cap.get("reads", [])]):
            if observed not in ids:
                raise ValueError(f"{name}: {cap['name']} observes no capability named {observed}")
            flag = 1 if watched else 0
            out += [f"<observercapability:{observed}-{ids[observed]}>", f"<applicable:{flag}></applicable>",
                    f"<enumchanged:{flag}></enumchanged>", "<operationcheck:0></operationcheck>",
                    "<valueoperationmap></valueoperationmap>", "<enumchangedvaluemap></enumchangedvaluemap>",
                    "</observercapability>"]
        out.append("</observercapList>")
        for tag in ("observerenumcapList", "updateCapList", "detachobservercaplist", "observercombinecapList"):
            out += [f"<{tag}>", f"</{tag}>"]
        out += ["<DeviceCommand>0,0,0,0,0</DeviceCommand>", "</capability>"]
    out += ["</caplist>", "</model>"]
    return (name, version), "\n".join(out) + "\n"


def range_blocks(model):
    sections = {}
    for s in model.get("rangeValue", []):
        sections.setdefault(s["model"], []).append(s)
    blocks = []
    for name, versions in sections.items():
        out = [f"<model:{name}>"]
        for s in versions:
            out.append(f"<version:{s['version']}>")
            for cap in s["capabilities"]:
                out += [f"<capability-{cap['id']}>", f"<value:{cap['kind']}>{cap['value']}</value>"]
                if "default" in cap:
                    out.append(f"<default:0>{cap['default']}</default>")
                out.append("</capability>")
            out.append("</version>")
        out.append("</model>")
        blocks.append(((name,), "\n".join(out) + "\n"))
    return blocks


def block_spans(text, key_of):
    """(key, start, end) of each model block; the end takes the line break after "</model>"."""
    spans = []
    for m in re.finditer(r"<model:([^>]*)>", text):
        end = text.find("</model>", m.end())
        if end < 0:
            break
        end += len("</model>")
        if text.startswith("\n", end):
            end += 1
        spans.append((key_of(m.group(1), text[m.end():end]), m.start(), end))
    return spans


def dc_key(name, body):
    m = re.match(r"\s*<versionInfo:([^>]*)>", body)
    return (name, m.group(1) if m else None)


def trov_key(name, body):
    m = re.match(r"\s*<version>([^<]*)</version>", body)
    return (name, m.group(1) if m else "")


def range_key(name, body):
    return (name,)


def merge(text, blocks, key_of):
    for key, block in blocks:
        spans = [s for s in block_spans(text, key_of) if s[0] == key]
        if spans:
            _, start, end = spans[0]
            text = text[:start] + block + text[end:]
        else:
            if text and not text.endswith("\n"):
                text += "\n"
            text += block
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parents[2]))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    ids = capability_ids(root)
    models = [json.loads(p.read_text()) for p in sorted((root / "simulator/models").glob("*.json"))]
    outputs = {
        "DC_PTP_Config.config": ([dc_block(m) for m in models], dc_key),
        "TrovLayer.config": ([trov_block(m, ids) for m in models], trov_key),
        "RangeValue.config": ([b for m in models for b in range_blocks(m)], range_key),
    }
    stale = False
    for name, (blocks, key_of) in outputs.items():
        path = root / "resources/data" / name
        old = path.read_text(encoding="latin-1")
        new = merge(old, blocks, key_of)
        if new == old:
            continue
        if args.check:
            stale = True
            sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True),
                                                       f"{name} (checked in)", f"{name} (generated)", n=1))
        else:
            path.write_text(new, encoding="latin-1")
    if stale:
        print("The configuration files differ from the camera tables: run simulator/tools/generate_configs.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
