"""The page of view as a browser reads it.

dom:     parsed by an HTML5 parser (html5lib), a page made from a draft whose every field and
         line member holds markup, quotes, a javascript: address and control characters holds
         all of them as text: no element, attribute, link, style or script comes from the input.
browser: the same in a real headless browser (Debian's chromium, --dump-dom), the number,
         every description and the amount due of a page in its DOM, and the print
         (--print-to-pdf, counted by pdfinfo, read by pdftotext): A4 pages, the table head on
         every page, no line cut across two pages, the totals on one page. Exits 77 (skipped)
         with the reason when no browser or no PDF tool is installed.

Usage: page_browser_test.py dom|browser QUITTOR EXAMPLES_DIR
"""

import copy
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

MODE, BINARY, EXAMPLES = (None,) * 3

PAYLOAD = "<script>alert(1)</script>\"'&</td><a href=\"javascript:alert(2)\">x</a>\x01\x1b\x7f"
# The control characters as the page shows them: their pictures (U+2401, U+241B, U+2421).
SHOWN = PAYLOAD.replace("\x01", "\u2401").replace("\x1b", "\u241b").replace("\x7f", "\u2421")

ELEMENTS = {"html", "head", "meta", "title", "style", "body", "section", "header", "h1", "h2", "span",
            "dl", "dt", "dd", "p", "div", "br", "table", "thead", "tbody", "tr", "th", "td", "ul", "li"}
ATTRIBUTES = {"class", "title", "lang", "charset", "http-equiv", "content", "name"}

HEADER_KEYS = [
    "number", "date", "due_date", "delivery_date", "note", "seller_name", "seller_street", "seller_zip",
    "seller_city", "seller_country", "seller_email", "seller_vat", "seller_tax", "seller_id", "seller_legal_id",
    "buyer_name", "buyer_street", "buyer_zip", "buyer_city", "buyer_country", "buyer_email", "buyer_reference",
    "order_reference", "contact_name", "contact_phone", "contact_email", "account_name", "iban",
    "exemption_reason", "currency", "type", "preceding_number", "preceding_date", "period_start", "period_end",
    "buyer_vat", "tax_currency", "delivery_name", "delivery_street", "delivery_street2", "delivery_zip",
    "delivery_city", "delivery_country", "delivery_location_id", "seller_street2", "buyer_street2", "buyer_id",
    "seller_id_scheme", "buyer_id_scheme", "seller_endpoint", "seller_endpoint_scheme", "buyer_endpoint",
    "buyer_endpoint_scheme", "taxrep_name", "taxrep_street", "taxrep_zip", "taxrep_city", "taxrep_country",
    "taxrep_vat", "payee_name", "payee_id", "payee_legal_id", "contract_reference", "project_reference",
    "buyer_accounting_reference", "payment_means", "bic", "mandate_reference", "creditor_id", "debited_iban",
    "card_number", "card_holder", "payment_reference", "payment_terms", "exemption_reason_e",
    "exemption_code_e", PAYLOAD.replace("=", ""),
]
LINE_TEXTS = ["description", "unit", "category", "note", "item_id", "order_line", "period_start", "period_end"]


def read_json(path):
    with open(path, encoding="utf-8-sig") as f:
        return json.load(f)


def sample_draft():
    return read_json(os.path.join(EXAMPLES, "entwurf.json"))


def injected_draft():
    """Every header field, line member, charge and attachment text the page shows, set to the
    payload."""
    draft = {"version": 2, "fields": {key: PAYLOAD for key in HEADER_KEYS}, "lines": [], "charges": [],
             "attachments": [{"file": PAYLOAD, "mime": PAYLOAD, "description": PAYLOAD, "id": PAYLOAD},
                             {"uri": "javascript:alert(3)", "description": PAYLOAD}]}
    line = {key: PAYLOAD for key in LINE_TEXTS}
    line.update({"quantity": "1", "price": "10", "vat": 0,
                 "charges": [{"kind": "allowance", "amount": "1", "reason": PAYLOAD, "reason_code": PAYLOAD}]})
    draft["lines"].append(line)
    draft["lines"].append(dict(line, category="S", unit="C62", vat=19))
    draft["charges"].append({"kind": "charge", "amount": "2", "reason": PAYLOAD, "reason_code": PAYLOAD,
                             "category": "S", "vat": 19})
    return draft


def lines_draft(count):
    """The sample draft with `count` lines, each with its own description and net amount."""
    draft = sample_draft()
    template = draft["lines"][1]
    draft["lines"] = [dict(template, description="Leistung Nummer %d, Montage und Einbau" % (i + 1),
                           quantity=str(i % 7 + 1)) for i in range(count)]
    return draft


class Workspace:
    def __init__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="quittor-view-")
        self.dir = self._dir.name

    def path(self, name):
        return os.path.join(self.dir, name)

    def view(self, name, draft):
        draft_path = self.path(name + ".json")
        with open(draft_path, "w", encoding="utf-8") as f:
            json.dump(draft, f, ensure_ascii=False)
        page = self.path(name + ".html")
        result = subprocess.run([BINARY, "view", draft_path, page], capture_output=True, check=False)
        if result.returncode != 0:
            raise AssertionError("view failed: " + result.stderr.decode("utf-8"))
        return page


def parse(html_text):
    import html5lib
    return html5lib.parse(html_text, treebuilder="etree", namespaceHTMLElements=False)


def texts(tree):
    return ["".join(element.itertext()) for element in tree.iter()]


class DomChecks:
    """Assertions on a parsed page."""

    def assertOnlyOwnMarkup(self, tree):
        styles = []
        for element in tree.iter():
            self.assertIn(element.tag, ELEMENTS, "element from the input")
            for name, value in element.attrib.items():
                self.assertIn(name, ATTRIBUTES, "attribute %s=%r" % (name, value))
            if element.tag == "style":
                styles.append(element)
        self.assertEqual(1, len(styles))
        self.assertEqual("head", [p.tag for p in tree.iter() if styles[0] in list(p)][0])

    def assertHoldsPayloadAsText(self, tree):
        values = texts(tree)
        number = [e for e in tree.iter("span") if e.get("class") == "number"]
        self.assertEqual([SHOWN], ["".join(e.itertext()) for e in number])
        # The document type is the payload too, shown as an unknown type code.
        self.assertEqual("Dokumentart " + SHOWN + " " + SHOWN, "".join(tree.find(".//title").itertext()))
        self.assertGreater(sum(1 for v in values if v == SHOWN), 40)
        titles = [e.get("title") for e in tree.iter() if e.get("title")]
        self.assertTrue(all(t.startswith(("BT-", "BG-")) for t in titles), titles[:5])


class DomTest(unittest.TestCase, DomChecks):
    def test_every_text_of_the_input_stays_text(self):
        work = Workspace()
        with open(work.view("injected", injected_draft()), encoding="utf-8-sig") as f:
            tree = parse(f.read())
        self.assertOnlyOwnMarkup(tree)
        self.assertHoldsPayloadAsText(tree)
        self.assertIn("javascript:alert(3)", texts(tree))


def chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def browser_run(work, *args):
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(dir=work.dir)]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start as root without it
    result = subprocess.run([chromium(), *flags, *args], capture_output=True, timeout=120, check=False)
    if result.returncode != 0:
        raise AssertionError("chromium failed: " + result.stderr.decode("utf-8", "replace")[-2000:])
    return result.stdout.decode("utf-8")


def dom_of(work, page):
    return parse(browser_run(work, "--dump-dom", "file://" + page))


def print_pdf(work, page):
    pdf = page[:-5] + ".pdf"
    browser_run(work, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + page)
    return pdf


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    return pages, (round(float(size.group(1))), round(float(size.group(2))))


def page_text(pdf, number):
    return subprocess.run(["pdftotext", "-layout", "-f", str(number), "-l", str(number), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout


class BrowserTest(unittest.TestCase, DomChecks):
    @classmethod
    def setUpClass(cls):
        cls.work = Workspace()

    def test_dom_holds_the_input_as_text(self):
        tree = dom_of(self.work, self.work.view("injected", injected_draft()))
        self.assertOnlyOwnMarkup(tree)
        self.assertHoldsPayloadAsText(tree)

    def test_dom_holds_number_every_description_and_amount_due(self):
        draft = sample_draft()
        tree = dom_of(self.work, self.work.view("sample", draft))
        values = texts(tree)
        self.assertIn(draft["fields"]["number"], values)
        for line in draft["lines"]:
            self.assertIn(line["description"], values)
        due = [e for e in tree.iter("td") if e.get("title") == "BT-115 Zahlbetrag"]
        self.assertEqual(["2.831,94 €"], ["".join(e.itertext()) for e in due])

    def check_print(self, name, count, expected_pages):
        pdf = print_pdf(self.work, self.work.view(name, lines_draft(count)))
        pages, size = pdf_pages(pdf)
        self.assertEqual((595, 842), size)  # A4 portrait in points
        self.assertEqual(expected_pages, pages)
        texts_by_page = [page_text(pdf, n) for n in range(1, pages + 1)]
        for i in range(count):
            description = "Leistung Nummer %d, Montage und Einbau" % (i + 1)
            holding = [n for n, text in enumerate(texts_by_page) if re.search(re.escape(description) + r"\b", text)]
            self.assertEqual(1, len(holding), description)
            # The row's own net amount stands on the same page: no row is cut.
            row = re.search(r"^\s*%d\s+%s.*$" % (i + 1, re.escape(description)), texts_by_page[holding[0]], re.M)
            self.assertIsNotNone(row, description)
            self.assertRegex(row.group(0), r"\d,\d\d €\s*$")
        for n, text in enumerate(texts_by_page):
            if "Leistung Nummer" in text:
                self.assertRegex(text, r"Pos\.\s+Bezeichnung\s+Menge\s+Einzelpreis\s+USt\s+Netto", "page %d" % (n + 1))
        totals = [n for n, text in enumerate(texts_by_page) if "Summe der Positionen" in text]
        due = [n for n, text in enumerate(texts_by_page) if "Zahlbetrag" in text]
        self.assertEqual(1, len(totals))
        self.assertEqual(totals, due)
        return pages

    def test_print_of_three_lines(self):
        self.check_print("drei", 3, 1)

    def test_print_of_two_hundred_lines(self):
        self.check_print("zweihundert", 200, 9)


def main():
    global MODE, BINARY, EXAMPLES
    MODE, BINARY, EXAMPLES = sys.argv[1:4]
    del sys.argv[1:4]
    if MODE == "browser":
        missing = [tool for tool in ("chromium", "pdfinfo", "pdftotext")
                   if not (chromium() if tool == "chromium" else shutil.which(tool))]
        if missing:
            print("skipped: %s not installed (scripts/install-deps test installs them)" % ", ".join(missing))
            return 77
        tests = unittest.defaultTestLoader.loadTestsFromTestCase(BrowserTest)
    else:
        tests = unittest.defaultTestLoader.loadTestsFromTestCase(DomTest)
    result = unittest.TextTestRunner(verbosity=2).run(tests)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
