"""Reads exported timetable pages for the tests.

html_pages.py parse FILE...
    Parses each page (Windows-1252) with html5lib and prints one JSON object:
    per file name, the ids of the lesson boxes in page order, the left and top
    of each box as its style line gives them, and the style of each box's
    detail div.
html_pages.py probe FILE
    Appends a probe script to a copy of the page and loads it in headless
    Chromium (one launch, at most 30 seconds). Prints the rendered left and
    top of every lesson box, then the display of the first box's details
    before, during and after a mouse-over.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROBE = """<script>
var out = [];
for (var k = 1; document.getElementById('ruta' + k); k++) {
  var r = document.getElementById('ruta' + k).getBoundingClientRect();
  out.push('ruta' + k + '@' + Math.round(r.left) + ',' + Math.round(r.top));
}
var box = document.getElementById('ruta1'), details = document.getElementById('text1');
if (box && details) {
  var seen = [getComputedStyle(details).display];
  box.dispatchEvent(new MouseEvent('mouseover'));
  seen.push(getComputedStyle(details).display);
  box.dispatchEvent(new MouseEvent('mouseout'));
  seen.push(getComputedStyle(details).display);
  out.push('text1:' + seen.join('/'));
}
var pre = document.createElement('pre');
pre.id = 'probe';
pre.textContent = out.join(' ');
document.body.appendChild(pre);
</script>
"""


def parse(paths):
    import html5lib

    result = {}
    for path in paths:
        with open(path, 'rb') as f:
            text = f.read().decode('cp1252')
        doc = html5lib.parse(text, namespaceHTMLElements=False)
        style = ''.join(s.text or '' for s in doc.iter('style'))
        positions = {}
        for m in re.finditer(r'#(ruta\d+) \{position: absolute; left:\s+(-?\d+)px; top:\s+(-?\d+)px\}', style):
            positions[m.group(1)] = [int(m.group(2)), int(m.group(3))]
        boxes = [t.get('id') for t in doc.iter('table') if (t.get('id') or '').startswith('ruta')]
        details = {d.get('id'): d.get('style') for d in doc.iter('div') if re.fullmatch(r'text\d+', d.get('id') or '')}
        result[os.path.basename(path)] = {'boxes': boxes, 'positions': positions, 'details': details}
    print(json.dumps(result))


def probe(path):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, 'probe.htm')
        shutil.copyfile(path, copy)
        with open(copy, 'ab') as f:
            f.write(PROBE.encode('cp1252'))
        done = subprocess.run(
            ['chromium', '--headless', '--no-sandbox', '--disable-gpu', '--user-data-dir=' + os.path.join(folder, 'u'),
             '--dump-dom', 'file://' + copy],
            capture_output=True, timeout=30, text=True)
        m = re.search(r'<pre id="probe">(.*?)</pre>', done.stdout)
        print(m.group(1) if m else 'no probe result')


if __name__ == '__main__':
    if sys.argv[1] == 'parse':
        parse(sys.argv[2:])
    else:
        probe(sys.argv[2])
