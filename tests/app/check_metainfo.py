#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks the desktop metadata it gets.

The AppStream file must be installed under share/metainfo, pass `appstreamcli validate --no-net`,
name the installed desktop entry as its launchable, carry the project's version as its newest
release and show screenshots that are files of docs/screenshots/ with the sizes it states.
The component id follows the desktop entry's name (brelvane.desktop), which is not a
reverse-DNS name: that one finding is lowered to information, every other one fails.

usage: check_metainfo.py BUILD_DIR SOURCE_DIR
exit: 0 good, 1 a finding (printed), 77 skipped (no appstreamcli on this machine)
"""

import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SKIP = 77


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def project_version(build_dir):
    for line in (Path(build_dir) / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("CMAKE_PROJECT_VERSION:"):
            return line.split("=", 1)[1]
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build_dir, source_dir = Path(sys.argv[1]), Path(sys.argv[2])
    appstreamcli = shutil.which("appstreamcli")
    if not appstreamcli:
        print("skipped: appstreamcli is not installed (Debian package appstream)")
        return SKIP
    problems = []
    with tempfile.TemporaryDirectory() as prefix:
        install = subprocess.run(["cmake", "--install", str(build_dir), "--prefix", prefix],
                                 capture_output=True, text=True)
        if install.returncode != 0:
            print(install.stdout + install.stderr)
            return 1
        share = Path(prefix) / "share"
        metainfo = share / "metainfo" / "brelvane.metainfo.xml"
        if not metainfo.is_file():
            print(f"not installed: {metainfo.relative_to(prefix)}")
            return 1
        validation = subprocess.run([appstreamcli, "validate", "--no-net",
                                     "--override=cid-desktopapp-is-not-rdns=info", str(metainfo)],
                                    capture_output=True, text=True)
        print(validation.stdout + validation.stderr)
        if validation.returncode != 0:
            problems.append("appstreamcli validate failed")

        root = ET.parse(metainfo).getroot()
        launchable = root.findtext("launchable")
        if not launchable or not (share / "applications" / launchable).is_file():
            problems.append(f"the launchable {launchable!r} is not an installed desktop entry")
        homepage = root.findtext("url[@type='homepage']")
        for image in root.iter("image"):
            url = image.text.strip()
            if not homepage or not url.startswith(homepage + "/"):
                problems.append(f"screenshot {url} does not lie under the homepage {homepage}")
                continue
            local = source_dir / url[len(homepage) + 1:]
            size = png_size(local) if local.is_file() else None
            if size is None:
                problems.append(f"screenshot {url}: {local} is not a PNG file of the repository")
            elif size != (int(image.get("width", 0)), int(image.get("height", 0))):
                problems.append(f"screenshot {url}: {local} is {size[0]}x{size[1]}, the metadata says "
                                f"{image.get('width')}x{image.get('height')}")
        if root.find("screenshots/screenshot[@type='default']") is None:
            problems.append("no default screenshot")
        releases = root.findall("releases/release")
        if not releases or releases[0].get("version") != project_version(build_dir):
            problems.append(f"the newest release is not the project's version {project_version(build_dir)}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
