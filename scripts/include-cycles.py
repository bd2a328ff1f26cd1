#!/usr/bin/env python3
"""Reports include cycles between folders: folder A includes a header of
folder B and B, directly or through others, one of A's. Prints each cycle with
one include that makes each of its steps and fails when there is one.

    scripts/include-cycles.py [folder...]   (folders from the top of the tree;
                                             the whole tree by default)

A folder counts its own files only, not those of its sub-folders. Includes are
read as the build reads them: from the including file's folder, else from the
top of the tree."""
import os
import re
import subprocess
import sys

os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
scopes = [os.path.normpath(a).rstrip('/') + '/' for a in sys.argv[1:]]
files = [f for f in subprocess.run(['git', 'ls-files', '-z', '*.cpp', '*.h'], capture_output=True,
                                   text=True, check=True).stdout.split('\0')
         if f and os.path.isfile(f)]
present = set(files)
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

edges = {}  # folder -> {folder: (file, header)}
for f in files:
    if scopes and not any(f.startswith(s) for s in scopes):
        continue
    here = os.path.dirname(f)
    with open(f, encoding='utf-8', errors='replace') as src:
        text = src.read()
    for name in include.findall(text):
        local = os.path.normpath(os.path.join(here, name))
        target = local if local in present else name if name in present else None
        if not target:
            continue
        there = os.path.dirname(target)
        if there == here or (scopes and not any(target.startswith(s) for s in scopes)):
            continue
        edges.setdefault(here, {}).setdefault(there, (f, target))

# Tarjan's strongly connected components, iteratively.
index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]
for start in sorted(edges):
    if start in index:
        continue
    work = [(start, iter(sorted(edges.get(start, {}))))]
    index[start] = low[start] = counter[0]
    counter[0] += 1
    stack.append(start)
    on.add(start)
    while work:
        node, children = work[-1]
        child = next(children, None)
        if child is not None:
            if child not in index:
                index[child] = low[child] = counter[0]
                counter[0] += 1
                stack.append(child)
                on.add(child)
                work.append((child, iter(sorted(edges.get(child, {})))))
            elif child in on:
                low[node] = min(low[node], index[child])
            continue
        work.pop()
        if work:
            low[work[-1][0]] = min(low[work[-1][0]], low[node])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

for part in found:
    print('include cycle between ' + ', '.join(part) + ':')
    members = set(part)
    for a in part:
        for b, (f, header) in sorted(edges.get(a, {}).items()):
            if b in members:
                print(f'  {a} -> {b}: {f} includes {header}')
sys.exit(1 if found else 0)
