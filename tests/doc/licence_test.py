"""The licence as every place states it: LICENSE holds the Apache License 2.0 as Debian ships
it, the package's copyright file is machine-readable (DEP-5, read by Debian's own parser)
with the program's files under Apache-2.0 and every licence it names given in full, the
README's licence section names the same licence, and CPack hands LICENSE to the generators
that show a licence.

Usage: licence_test.py SOURCE_DIR BUILD_DIR
"""

import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree, however this is started
from debian import copyright as dep5

SOURCE, BUILD = (None,) * 2
DEBIAN_TEXT = "/usr/share/common-licenses/Apache-2.0"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class LicenceTest(unittest.TestCase):
    def test_licence_file_is_the_apache_licence_text(self):
        if not os.path.exists(DEBIAN_TEXT):
            self.skipTest(DEBIAN_TEXT + " not found")
        self.assertEqual(read(DEBIAN_TEXT), read(os.path.join(SOURCE, "LICENSE")))

    def test_copyright_file_is_machine_readable_with_the_programs_licence(self):
        with open(os.path.join(SOURCE, "packaging", "copyright"), encoding="utf-8") as f:
            copyright = dep5.Copyright(f, strict=True)
        files = list(copyright.all_files_paragraphs())
        self.assertEqual(("*",), files[0].files)
        self.assertEqual("Apache-2.0", files[0].license.synopsis)
        self.assertIn("/usr/share/common-licenses/Apache-2.0", files[0].license.text)
        standalone = {p.license.synopsis for p in copyright.all_license_paragraphs()}
        for paragraph in files:
            with self.subTest(files=paragraph.files):
                self.assertTrue(paragraph.copyright)
                self.assertTrue(paragraph.license.text or paragraph.license.synopsis in standalone)

    def test_readme_names_the_same_licence(self):
        readme = read(os.path.join(SOURCE, "README.md"))
        section = re.search(r"^## Licence\n(.*?)(?=^## |\Z)", readme, re.MULTILINE | re.DOTALL)
        self.assertIsNotNone(section, "no licence section in README.md")
        self.assertIn("Apache License 2.0", section.group(1))
        self.assertIn("`LICENSE`", section.group(1))

    def test_cpack_is_given_the_licence_file(self):
        config = read(os.path.join(BUILD, "CPackConfig.cmake"))
        match = re.search(r'^set\(CPACK_RESOURCE_FILE_LICENSE "([^"]*)"\)$', config, re.MULTILINE)
        self.assertIsNotNone(match)
        self.assertEqual(os.path.realpath(os.path.join(SOURCE, "LICENSE")), os.path.realpath(match.group(1)))


if __name__ == "__main__":
    SOURCE, BUILD = map(os.path.abspath, sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=1)
