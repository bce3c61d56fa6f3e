#!/usr/bin/env python3
"""Prints the batches of a test program for CMake's group mode, a list of "GROUP|FILE" items.

Usage: TestBatches.py SIZE FILE...   (the program's sources in their order; SIZE 0: one batch of all)

The files are batched SIZE to a unit in their order, as CMake's batch mode does. A file that brings the script
API's or the animation kit's names to file scope ("using OrrinEngine::Vector3;", "using namespace kinemo;") would
make the engine classes of the same names ambiguous in the files batched after it, so it is batched only after
files whose file-scope names it brings itself: such files form chains of growing sets, in their order.
"""
import re
import sys

FILE_SCOPE_NAMES = re.compile(r'^using (namespace )?(OrrinEngine|System|kinemo)(::|;)')


def file_scope_names(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return frozenset(line.strip() for line in f if FILE_SCOPE_NAMES.match(line))


def main():
    size, files = int(sys.argv[1]), sys.argv[2:]
    full = size if size > 0 else len(files) + 1
    items, plain, chains = [], 0, []
    for path in files:
        names = file_scope_names(path)
        if not names:
            items.append(f'b{plain // full}|{path}')
            plain += 1
            continue
        # The chain whose names so far (those of its last file) this file brings, the largest such.
        fits = [c for c in chains if len(c[1]) < full and c[0] <= names]
        if fits:
            chain = max(fits, key=lambda c: len(c[0]))
            chain[0] = names
            chain[1].append(path)
        else:
            chain = [names, [path]]
            chains.append(chain)
        items.append(f'u{chains.index(chain)}|{path}')
    print(';'.join(items), end='')


if __name__ == '__main__':
    main()
