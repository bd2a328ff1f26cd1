#!/usr/bin/env python3
"""Reports include cycles between folders: folder A includes a header of
folder B and B, directly or through others, one of A's. Prints each cycle with
one include that makes each of its steps and fails when there is one.

    scripts/include-cycles.py [folder...]   (folders from the top of the tree;
                                             the whole tree by default)

A folder counts its own files only, not those of its sub-folders. Includes are
read as the build reads them: from the including file's folder, else from the
top of the tree. What the preprocessor always skips (a block under `#if 0`, or
the `#else` side of `#if 1`) is skipped here too; any other condition depends
on the build's macros, so both of its sides count: an include that some build
reads is a real dependency."""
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
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
directive = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b\s*(.*?)\s*(?://.*|/\*.*)?$')


def included(text):
    """The quoted includes of a source, leaving out those in blocks that
    `#if 0` / `#if 1 ... #else` rule out for every build."""
    names = []
    # One entry per open conditional: whether its current branch is dead, and
    # whether a later branch of it can still be live.
    frames = []
    for line in text.splitlines():
        d = directive.match(line)
        if d:
            word, cond = d.group(1), d.group(2)
            if word in ('if', 'ifdef', 'ifndef'):
                constant = cond if word == 'if' and cond in ('0', '1') else None
                frames.append({'dead': constant == '0', 'constant': constant})
            elif frames and word == 'elif':
                # After #if 1 every later branch is dead; after #if 0 an #elif
                # is an ordinary condition.
                frames[-1]['dead'] = frames[-1]['constant'] == '1'
                frames[-1]['constant'] = None if frames[-1]['constant'] == '0' else frames[-1]['constant']
            elif frames and word == 'else':
                c = frames[-1]['constant']
                frames[-1]['dead'] = c == '1'
            elif frames and word == 'endif':
                frames.pop()
            continue
        if any(f['dead'] for f in frames):
            continue
        m = include.match(line)
        if m:
            names.append(m.group(1))
    return names


edges = {}  # folder -> {folder: (file, header)}
for f in files:
    if scopes and not any(f.startswith(s) for s in scopes):
        continue
    here = os.path.dirname(f)
    with open(f, encoding='utf-8', errors='replace') as src:
        text = src.read()
    for name in included(text):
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
