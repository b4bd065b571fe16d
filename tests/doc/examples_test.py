"""The bundled samples: every sample draft passes check in every format, also when it is
named from another folder (its attached files are found beside it), and every attached
PDF is exactly what mandoc makes of the source beside it, so that no sample file is ever
edited by hand.

Usage: examples_test.py QUITTOR EXAMPLES_DIR
"""

import glob
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree, however this is started
from doc_support import QuittorRunner, read_json

BINARY, EXAMPLES = (None,) * 2
FORMATS = ("xrechnung", "zugferd", "xrechnung-ubl")


class SampleDraftTest(unittest.TestCase):
    def test_every_sample_draft_passes_check_in_every_format(self):
        runner = QuittorRunner(BINARY)
        try:
            drafts = sorted(glob.glob(os.path.join(EXAMPLES, "*.json")))
            self.assertTrue(drafts)
            for draft in drafts:
                for fmt in FORMATS:
                    with self.subTest(draft=os.path.basename(draft), format=fmt):
                        # The runner works in a folder of its own, away from the samples.
                        status, stderr = runner.run("check", draft, runner.path("summen.txt"), fmt)
                        self.assertEqual((0, ""), (status, stderr))
        finally:
            runner.close()

    def test_some_sample_attaches_a_file_and_every_attached_file_is_bundled(self):
        attached = []
        for draft in sorted(glob.glob(os.path.join(EXAMPLES, "*.json"))):
            for item in read_json(draft).get("attachments", []):
                if "file" in item:
                    attached.append(item["file"])
        self.assertTrue(attached)
        for name in attached:
            with self.subTest(file=name):
                self.assertTrue(os.path.isfile(os.path.join(EXAMPLES, name)))
                self.assertFalse(os.path.islink(os.path.join(EXAMPLES, name)))


class SamplePdfTest(unittest.TestCase):
    def test_each_pdf_is_what_mandoc_makes_of_its_source(self):
        pdfs = sorted(glob.glob(os.path.join(EXAMPLES, "**", "*.pdf"), recursive=True))
        self.assertTrue(pdfs)
        for pdf in pdfs:
            with self.subTest(pdf=os.path.relpath(pdf, EXAMPLES)):
                source = os.path.splitext(pdf)[0] + ".man"
                lint = subprocess.run(["mandoc", "-Tlint", source], capture_output=True, check=False)
                self.assertEqual((0, b"", b""), (lint.returncode, lint.stdout, lint.stderr))
                made = subprocess.run(["mandoc", "-Tpdf", source], capture_output=True, check=True)
                with open(pdf, "rb") as f:
                    self.assertEqual(made.stdout, f.read(), "regenerate it with mandoc -Tpdf")


if __name__ == "__main__":
    BINARY, EXAMPLES = map(os.path.abspath, sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=1)
