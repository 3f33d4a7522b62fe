#!/usr/bin/python3
"""Writes the trainer's SCORM 1.2 content package: a zip with imsmanifest.xml at its root and the
page beside it, for a learning platform (Moodle and others) to take as one activity. The same
bytes from every build: the entries sorted, each with one fixed date and mode.

Debian's python3 and its standard library; nothing else.
"""
import argparse
import os
import re
import zipfile
from xml.sax.saxutils import escape, quoteattr

# What the platform hands the page at each launch (cmi.launch_data), unless the teacher changes it:
# the keys are mode (exam or practice), length (8, 12 or 24) and variant (1 to 99).
LAUNCH_DATA = 'mode=exam;length=24;variant=1'
FIXED_DATE = (1980, 1, 1, 0, 0, 0)  # the earliest a zip can hold


def mastery_score(header):
    """The score that passes, as the page has it (view/lms_report.h): the manifest hands the
    platform the very number the page passes a round by, so that the two never disagree."""
    with open(header, encoding='utf-8') as f:
        found = re.search(r'\bkDefaultMasteryScore\s*=\s*(\d+)\s*;', f.read())
    if not found:
        raise SystemExit(f'{header}: no kDefaultMasteryScore')
    return int(found.group(1))


def manifest(page_name, mastery):
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="org.lumenar.Trainer.scorm" version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="lumenar-trainer">
    <organization identifier="lumenar-trainer">
      <title>Луменар - Тренажер</title>
      <item identifier="knowledge-check" identifierref="trainer-page" isvisible="true">
        <title>Проверка знаний</title>
        <adlcp:datafromlms>{escape(LAUNCH_DATA)}</adlcp:datafromlms>
        <adlcp:masteryscore>{mastery}</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="trainer-page" type="webcontent" adlcp:scormtype="sco" href={quoteattr(page_name)}>
      <file href={quoteattr(page_name)}/>
    </resource>
  </resources>
</manifest>
'''


def entry(name):
    info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, whichever system builds it
    info.external_attr = 0o100644 << 16
    return info


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--page', required=True)
    ap.add_argument('--mastery-from', required=True, help='view/lms_report.h')
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    page_name = os.path.basename(args.page)
    with open(args.page, 'rb') as f:
        files = {'imsmanifest.xml': manifest(page_name, mastery_score(args.mastery_from)).encode('utf-8'), page_name: f.read()}
    temporary = args.out + '.part'
    with zipfile.ZipFile(temporary, 'w') as z:
        for name in sorted(files):
            z.writestr(entry(name), files[name], compresslevel=9)
    os.replace(temporary, args.out)


if __name__ == '__main__':
    main()
