"""The PDF invoices that pdf writes are PDF/A-3b documents a person reads and a machine reads:
PDFBox Preflight finds nothing but what PDF/A-3 allows beyond PDF/A-1, qpdf finds no fault,
every font is embedded, the one embedded file is the XML that xml writes, byte for byte, and
passes the official validator, and the page's text holds the number, every line and the amount
due. A visible PDF keeps its pages or is refused with one message that names the reason.

Usage: pdf_documents_test.py QUITTOR EXAMPLES_DIR
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import handmade_pdfs  # noqa: E402
import pdf_drafts  # noqa: E402

BINARY, EXAMPLES = None, None
VALIDATOR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                          "shared", "conformance", "validate"))
JARS = ["preflight", "pdfbox2", "fontbox2", "xmpbox", "commons-logging", "javax.activation", "jaxb-api"]

# What Preflight, which checks PDF/A-1b, finds in every PDF/A-3 invoice, and why each is allowed.
ACCEPTED_FINDINGS = {
    # PDF/A-1 forbids embedded files; PDF/A-3 allows them, and the invoice's XML is one.
    "1.4.7": "EmbeddedFiles in the names dictionary",
    "1.2.9": "EF in a file specification",
    # The XMP names part 3, which a PDF/A-1 checker expects to be 1.
    "7.11.2": "pdfaid:part is 3",
}


def run(*args, **kwargs):
    return subprocess.run(list(args), capture_output=True, **kwargs)


def quittor(*args):
    return run(BINARY, *args)


def preflight_findings(path):
    """The error codes Preflight reports for the file, as a set."""
    classpath = ":".join("/usr/share/java/%s.jar" % jar for jar in JARS)
    result = run("java", "-cp", classpath, "org.apache.pdfbox.preflight.Validator_A1b", path, text=True)
    output = result.stdout + result.stderr
    if "is a valid PDF/A-1b file" in output:
        return set(), output
    codes = set(re.findall(r"^(\d+(?:\.\d+)*) : ", output, re.M))
    if not codes:
        raise AssertionError("Preflight gave no verdict on %s:\n%s" % (path, output))
    return codes, output


def page_text(path, *options):
    return run("pdftotext", *options, path, "-", text=True, encoding="utf-8").stdout


def squeezed(text):
    """The text without any blank: a wrapped text reads as it was given."""
    return re.sub(r"\s+", "", text.replace("\u00a0", " "))


def shown(text):
    """A text as the page shows it: characters outside the font by their code points."""
    out = []
    for c in text:
        if ord(c) >= 0x4E00 and ord(c) <= 0x9FFF or ord(c) >= 0x1F000:
            out.append("[U+%04X]" % ord(c))
        else:
            out.append(c)
    return "".join(out)


def in_pieces(wanted, text):
    """The longest pieces of `wanted` that follow one another in `text`, or None."""
    pieces, at = [], 0
    while wanted:
        length = len(wanted)
        while length > 0 and text.find(wanted[:length], at) < 0:
            length -= 1
        if length == 0:
            return None
        at = text.find(wanted[:length], at) + length
        pieces.append(wanted[:length])
        wanted = wanted[length:]
    return pieces


def german_money(amount, currency):
    whole, cents = amount.split(".")
    grouped = "{:,}".format(int(whole)).replace(",", ".")
    return grouped + "," + cents + " " + ("€" if currency == "EUR" else currency)


class PdfDocuments(unittest.TestCase):
    """Every draft written as a PDF, each checked by every tool."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="pdf-documents-")
        cls.written = []  # (name, draft, format, pdf, xml)
        cases = list(pdf_drafts.drafts(EXAMPLES))
        for sample in sorted(os.listdir(EXAMPLES)):
            if sample.endswith(".json"):
                cases.append((sample[:-5], None, pdf_drafts.read_json(os.path.join(EXAMPLES, sample))))
        for name, fmt, draft in cases:
            path = pdf_drafts.write_draft(cls.tmp, name, draft)
            for candidate in [fmt] if fmt else ["zugferd", "xrechnung"]:
                pdf = os.path.join(cls.tmp, "%s-%s.pdf" % (name, candidate))
                xml = os.path.join(cls.tmp, "%s-%s.xml" % (name, candidate))
                if quittor("xml", path, xml, candidate).returncode != 0:
                    continue
                result = quittor("pdf", path, pdf, candidate)
                if result.returncode != 0:
                    raise AssertionError("%s %s: %s" % (name, candidate, result.stderr.decode()))
                cls.written.append((name, draft, candidate, pdf, xml))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_every_draft_and_sample_was_written(self):
        names = {name for name, *_ in self.written}
        for expected in ("dreihundert", "alle-kategorien", "nicht-steuerbar", "franken", "lange-texte", "zeichen",
                         "entwurf", "entwurf-v2-gutschrift", "xrechnung"):
            self.assertIn(expected, names)

    def test_preflight_finds_only_what_pdfa3_allows(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            results = list(pool.map(lambda w: (w[3], preflight_findings(w[3])), self.written))
        for pdf, (codes, output) in results:
            with self.subTest(pdf=os.path.basename(pdf)):
                self.assertEqual(set(ACCEPTED_FINDINGS), codes, output)

    def test_qpdf_finds_no_fault_and_every_font_is_embedded(self):
        for _, _, _, pdf, _ in self.written:
            with self.subTest(pdf=os.path.basename(pdf)):
                check = run("qpdf", "--check", pdf, text=True)
                self.assertEqual(0, check.returncode, check.stdout + check.stderr)
                self.assertIn("No syntax or stream encoding errors found", check.stdout)
                fonts = run("pdffonts", pdf, text=True).stdout.splitlines()[2:]
                self.assertTrue(fonts)
                for font in fonts:
                    # name, type (one or two words), encoding, then emb sub uni
                    self.assertRegex(font, r" yes yes yes +\d+ +0$")

    def test_the_one_embedded_file_is_the_xml_that_xml_writes(self):
        for _, _, fmt, pdf, xml in self.written:
            with self.subTest(pdf=os.path.basename(pdf)):
                name = "xrechnung.xml" if fmt == "xrechnung" else "factur-x.xml"
                listing = run("pdfdetach", "-list", pdf, text=True).stdout
                self.assertEqual("1 embedded files\n1: %s\n" % name, listing)
                detached = pdf + ".detached"
                run("pdfdetach", "-save", "1", "-o", detached, pdf)
                with open(detached, "rb") as a, open(xml, "rb") as b:
                    self.assertEqual(b.read(), a.read())

    def test_xmp_names_the_profile_and_the_file(self):
        for _, _, fmt, pdf, _ in self.written:
            with self.subTest(pdf=os.path.basename(pdf)):
                xmp = run("pdfinfo", "-meta", pdf, text=True).stdout
                self.assertIn("<pdfaid:part>3</pdfaid:part>", xmp)
                self.assertIn("<pdfaid:conformance>B</pdfaid:conformance>", xmp)
                level, name = ("XRECHNUNG", "xrechnung.xml") if fmt == "xrechnung" else ("EN 16931", "factur-x.xml")
                self.assertIn("<fx:ConformanceLevel>%s</fx:ConformanceLevel>" % level, xmp)
                self.assertIn("<fx:DocumentFileName>%s</fx:DocumentFileName>" % name, xmp)
                self.assertIn("<fx:DocumentType>INVOICE</fx:DocumentType>", xmp)

    @unittest.skipUnless(os.access(VALIDATOR, os.X_OK), "the official validator is not beside the repository")
    def test_the_embedded_xml_passes_the_official_validator(self):
        detached = []
        for _, _, _, pdf, _ in self.written:
            path = pdf + ".embedded.xml"
            run("pdfdetach", "-save", "1", "-o", path, pdf)
            detached.append(path)
        result = run(VALIDATOR, *detached, text=True)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)

    def test_the_page_holds_number_lines_and_amount_due(self):
        for name, draft, _, pdf, xml in self.written:
            with self.subTest(pdf=os.path.basename(pdf)):
                # In the order the page draws them, each cell's lines follow one another; a
                # row taller than a page goes on over pages, so a text may come in pieces, in
                # order, one a page at most.
                raw = page_text(pdf, "-raw")
                text = squeezed(raw)
                pages = raw.count("\f")
                with open(xml, encoding="utf-8-sig") as f:
                    document = f.read()
                due = re.search(r"<ram:DuePayableAmount>([0-9.-]+)</ram:DuePayableAmount>", document).group(1)
                currency = re.search(r"<ram:InvoiceCurrencyCode>([A-Z]+)</ram:InvoiceCurrencyCode>", document).group(1)
                self.assertIn(squeezed(draft["fields"]["number"]), text)
                self.assertIn(squeezed(german_money(due, currency)), text)
                for line in draft["lines"]:
                    pieces = in_pieces(squeezed(shown(line["description"])), text)
                    self.assertTrue(pieces and len(pieces) <= pages, (line["description"], pieces))

    def test_three_hundred_lines_run_over_pages_each_numbered_of_all(self):
        pdf = next(w[3] for w in self.written if w[0] == "dreihundert")
        pages = page_text(pdf, "-layout").split("\f")[:-1]
        self.assertGreater(len(pages), 5)
        for number, page in enumerate(pages, 1):
            self.assertIn("Seite %d von %d" % (number, len(pages)), page)
            # The table's head on every page with lines.
            if "Position " in page:
                self.assertIn("Beschreibung", page)
        text = "".join(pages)
        last = -1
        for i in range(1, 301):
            at = text.find("Position %d: " % i)
            self.assertGreater(at, last, i)
            last = at

    def test_extract_reads_the_page_as_the_xml_says(self):
        for name, _, _, pdf, _ in self.written:
            if name in ("zeichen",):
                continue  # code points in place of characters the font lacks differ on purpose
            with self.subTest(pdf=os.path.basename(pdf)):
                hits = pdf + ".hits.txt"
                result = quittor("extract", pdf, pdf + ".draft.json", hits)
                self.assertEqual(0, result.returncode, result.stderr)
                with open(hits, encoding="utf-8-sig") as f:
                    differences = [line for line in f if "weicht ab" in line or "nicht verglichen" in line]
                self.assertEqual([], differences)


class VisiblePdf(unittest.TestCase):
    """pdf with a visible PDF: its pages as they are, or one message naming why not."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="pdf-visible-")
        cls.draft = os.path.join(EXAMPLES, "entwurf.json")
        cls.xml = os.path.join(cls.tmp, "rechnung.xml")
        quittor("xml", cls.draft, cls.xml, "zugferd")
        cls.fixtures = handmade_pdfs.write_all(cls.tmp)
        own = os.path.join(cls.tmp, "eigene.pdf")
        quittor("pdf", cls.draft, own, "zugferd")
        cls.fixtures["own"] = own
        # The page of a PDF made by the writer, without its XML: fonts embedded and subset.
        visible = os.path.join(cls.tmp, "sichtbar.pdf")
        run("qpdf", own, "--remove-attachment=factur-x.xml", "--", visible)
        cls.fixtures["typeset"] = visible
        note = os.path.join(cls.tmp, "notiz.txt")
        with open(note, "w") as f:
            f.write("Lieferschein folgt.\n")
        for key, extra in (("attachment", ["--mimetype=text/plain"]), ("attachment-bare", [])):
            path = os.path.join(cls.tmp, key + ".pdf")
            run("qpdf", cls.fixtures["plain"], "--add-attachment", note, *extra, "--", path)
            if key == "attachment-bare":
                # qpdf always dates an attachment; without the MIME type it is incomplete.
                pass
            cls.fixtures[key] = path
        for key, password in (("locked", "geheim"), ("owner-locked", "")):
            path = os.path.join(cls.tmp, key + ".pdf")
            run("qpdf", "--encrypt", password, "besitzer", "256", "--", cls.fixtures["plain"], path)
            cls.fixtures[key] = path

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def write(self, fixture, out_name="out.pdf"):
        out = os.path.join(self.tmp, out_name)
        if os.path.exists(out):
            os.remove(out)
        return quittor("pdf", self.draft, out, "zugferd", self.fixtures[fixture]), out

    def test_keeps_the_pages_and_adds_the_xml_metadata_and_intent(self):
        for fixture in ("plain", "typeset", "page-group", "attachment"):
            with self.subTest(fixture=fixture):
                result, out = self.write(fixture)
                self.assertEqual(0, result.returncode, result.stderr.decode())
                self.assertEqual(page_text(self.fixtures[fixture]), page_text(out))
                codes, output = preflight_findings(out)
                self.assertEqual(set(ACCEPTED_FINDINGS), codes, output)
                self.assertEqual(0, run("qpdf", "--check", out).returncode)
                detached = out + ".xml"
                listing = run("pdfdetach", "-list", out, text=True).stdout
                self.assertIn("factur-x.xml", listing)
                index = [l.split(": ")[0] for l in listing.splitlines() if l.endswith("factur-x.xml")][0]
                run("pdfdetach", "-save", index, "-o", detached, out)
                with open(detached, "rb") as a, open(self.xml, "rb") as b:
                    self.assertEqual(b.read(), a.read())

    def test_a_file_it_embeds_is_kept_beside_the_invoice(self):
        result, out = self.write("attachment")
        self.assertEqual(0, result.returncode)
        self.assertEqual(["factur-x.xml", "notiz.txt"],
                         sorted(l.split(": ", 1)[1] for l in run("pdfdetach", "-list", out, text=True).stdout.splitlines()[1:]))

    def test_refuses_with_one_message_and_leaves_the_output_as_it_was(self):
        prefix = "Sichtbares PDF kann nicht PDF/A-3 werden, "
        cases = [
            ("not-pdf", "es ist kein PDF"),
            ("broken", "es ist beschädigt"),
            ("locked", "es ist verschlüsselt"),
            ("owner-locked", "es ist verschlüsselt"),
            ("font", "es bettet die Schrift Helvetica nicht ein"),
            ("transparency", "es nutzt Transparenz (CA)"),
            ("soft-mask", "es nutzt Transparenz (SMask)"),
            ("javascript", "es enthält eine Aktion, die PDF/A verbietet (JavaScript)"),
            ("launch", "es enthält eine Aktion, die PDF/A verbietet (Launch)"),
            ("cmyk", "es nutzt CMYK-Farben ohne Farbprofil (Seite)"),
            ("own", "es enthält schon eine Rechnung als Anhang (factur-x.xml)"),
            ("attachment-bare", "sein Anhang notiz.txt nennt keinen MIME-Typ oder kein Datum"),
        ]
        out = os.path.join(self.tmp, "bleibt.pdf")
        for fixture, reason in cases:
            with self.subTest(fixture=fixture):
                with open(out, "w") as f:
                    f.write("alt")
                result = quittor("pdf", self.draft, out, "zugferd", self.fixtures[fixture])
                self.assertEqual(1, result.returncode)
                self.assertEqual(prefix + reason + ": " + self.fixtures[fixture] + "\n", result.stderr.decode())
                with open(out) as f:
                    self.assertEqual("alt", f.read())

    def test_refuses_the_output_as_its_own_visible_pdf(self):
        target = os.path.join(self.tmp, "selbst.pdf")
        shutil.copy(self.fixtures["plain"], target)
        result = quittor("pdf", self.draft, target, "zugferd", target)
        self.assertEqual(1, result.returncode)
        self.assertEqual('"%s" und "%s" sind dieselbe Datei.\n' % (target, target), result.stderr.decode())


class Arguments(unittest.TestCase):
    """The command line of pdf, and the refusals it shares with xml."""

    def test_refusals(self):
        tmp = tempfile.mkdtemp(prefix="pdf-arguments-")
        try:
            draft = os.path.join(EXAMPLES, "entwurf.json")
            out = os.path.join(tmp, "r.pdf")
            cases = [
                (["pdf", draft, out], "Ausgabeformat fehlt."),
                (["pdf", draft, out, "ZUGFeRD"], "Ausgabeformat fehlt."),
                (["pdf", draft, out, "xrechnung-ubl"],
                 "pdf schreibt ZUGFeRD mit CII-XML: Ausgabeformat zugferd oder xrechnung, nicht xrechnung-ubl."),
                (["pdf", draft, out, "zugferd", "a.pdf", "b.pdf"],
                 "pdf: zu viele Argumente (Entwurf Ausgabe zugferd|xrechnung [Sichtbares-PDF])."),
            ]
            for args, message in cases:
                with self.subTest(args=args[3:]):
                    result = quittor(*args)
                    self.assertEqual((1, message + "\n"), (result.returncode, result.stderr.decode()))
                    self.assertFalse(os.path.exists(out))
            # A draft xml refuses is refused by pdf with the same message.
            broken = pdf_drafts.read_json(os.path.join(EXAMPLES, "entwurf.json"))
            del broken["fields"]["number"]
            path = pdf_drafts.write_draft(tmp, "ohne-nummer", broken)
            for fmt in ("zugferd", "xrechnung"):
                xml = quittor("xml", path, os.path.join(tmp, "r.xml"), fmt)
                pdf = quittor("pdf", path, out, fmt)
                self.assertEqual(1, pdf.returncode)
                self.assertEqual(xml.stderr, pdf.stderr)
                self.assertFalse(os.path.exists(out))
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    BINARY, EXAMPLES = sys.argv[1:3]
    del sys.argv[1:3]
    unittest.main(verbosity=2)
