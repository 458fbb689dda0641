#!/usr/bin/env python3
"""Writes the benchmark's project: the example project with its image rows replaced by
the pictures a corpus's manifest lists, in that order, and its size settings dropped, so
the gallery is made with the default settings.

  make_project.py TEMPLATE.qmp.in CORPUS_FOLDER > bench.qmp
"""

import os
import re
import sys
from xml.sax.saxutils import quoteattr


def main():
    template, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(os.path.join(folder, "manifest.txt"), encoding="utf-8") as f:
        names = [line.split()[0] for line in f.read().splitlines()[1:]]
    text = open(template, encoding="utf-8").read()
    rows = "".join('<IMAGE INDEX="%d" NAME=%s SOURCE=%s/>' % (i + 1, quoteattr(name[:-4]),
                                                             quoteattr("file://" + os.path.join(folder, name)))
                   for i, name in enumerate(names))
    text = re.sub(r"<IMAGE INDEX=.*?</IMAGE>(?=<DESCRIPTIONHEADER>)", lambda m: rows, text, count=1, flags=re.S)
    text = re.sub(r"<MODIFY>.*?</MODIFY>", "", text, flags=re.S)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
