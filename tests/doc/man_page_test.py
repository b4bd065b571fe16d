"""The manual page renders without warnings under groff and mandoc, and its lists of hits
and diagnostics hold exactly the messages that the program writes: every message met in a
set of runs is listed character for character, and every listed message is met.

Usage: man_page_test.py MAN_PAGE QUITTOR EXAMPLES_DIR
"""

import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree, however this is started
from doc_support import BOM, QuittorRunner, changed, read_json

MAN_PAGE, BINARY, EXAMPLES = (None,) * 3

# Listed messages that no run here can provoke: a file that opens but cannot be read.
NOT_PROVOKED = {'Cannot read file "path". reason'}

# Variable parts of a message, replaced by the placeholder words the page uses for them.
PLACEHOLDERS = [
    (r"^(?:seller|buyer): ", "party: "),
    (r"^(?:date|delivery_date|due_date): ", "key: "),
    (r"^Position \d+: ", "Position n: "),
    (r"^Value '[^']*' not found$", "Value 'member' not found"),
    (r"^Could not convert value of '[^']*' to", "Could not convert value of 'member' to"),
    (r"^(Zahl ohne Tausendertrennzeichen erwartet \(maximal 4 Nachkommastellen\): ).*$",
     r"\1text"),
    (r"^Vergleichsbetrag: .*$", "Vergleichsbetrag: message"),
    (r"^[a-z_]+ = .* \[Texttreffer; ungeprüft\]$", "key = value [Texttreffer; ungeprüft]"),
    (r"^[a-z_]+ = .* \[Layouttreffer; ungeprüft\]$", "key = value [Layouttreffer; ungeprüft]"),
    (r"^[a-z_]+: Treffer ", "key: Treffer "),
    (r"^[a-z_]+: widersprüchliche Treffer", "key: widersprüchliche Treffer"),
    (r"^Position erkannt: .* \[ungeprüft\]$", "Position erkannt: description [ungeprüft]"),
    (r"^Position erkannt: .* \[Layouttreffer; ungeprüft\]$",
     "Position erkannt: description [Layouttreffer; ungeprüft]"),
    (r"^Position nicht übernommen, [^:]*: .*$", "Position nicht übernommen, reason: row"),
    (r"^Positionsbeträge widersprüchlich: .*$", "Positionsbeträge widersprüchlich: line"),
    (r'^Cannot (open|read|create|write) file ".*"\. .*$', r'Cannot \1 file "path". reason'),
]


def placeholder_form(message):
    for pattern, replacement in PLACEHOLDERS:
        message = re.sub(pattern, replacement, message)
    return message


def render(*extra):
    """The page as plain text, one paragraph per line, without hyphenation."""
    result = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", *extra, MAN_PAGE],
                            capture_output=True, check=True)
    return result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def listed_messages():
    """The tags of the hits and diagnostics sections: a line at the tag indent that is
    followed directly by another line (its text, or a second tag)."""
    text, _ = render("-rLL=3000n")
    sections = re.split(r"^(?=\S)", text, flags=re.MULTILINE)
    messages = set()
    for section in sections:
        if not section.startswith(("HITS FILE\n", "DIAGNOSTICS\n")):
            continue
        lines = section.split("\n")
        for current, following in zip(lines, lines[1:]):
            if re.match(r"^ {7}\S", current) and following.strip():
                messages.add(current.strip())
    return messages


def draft_cases(sample):
    """(draft name, draft document, command, format): each breaks some rule."""
    def fields(**values):
        def change(d):
            for key, value in values.items():
                if value is None:
                    d["fields"].pop(key, None)
                else:
                    d["fields"][key] = value
        return change

    def line(**values):
        return lambda d: d["lines"][0].update(values)

    def lines(*updates):
        return lambda d: d.update(lines=[dict(d["lines"][0], **u) for u in updates])

    bare = {"version": 1, "fields": {"currency": "", "seller_country": ""}, "lines": []}
    return [
        ("not-an-object", [], "totals", "zugferd"),
        ("version", changed(sample, lambda d: d.update(version=2)), "totals", "zugferd"),
        ("too-many", changed(sample, lines(*[{}] * 1001)), "totals", "zugferd"),
        ("bad-line", changed(sample, lambda d: d.update(lines=[5])), "totals", "zugferd"),
        ("no-vat", changed(sample, lambda d: d["lines"][0].pop("vat")), "totals", "zugferd"),
        ("fields-array", changed(sample, lambda d: d.update(fields=[])), "totals", "zugferd"),
        ("text-object", changed(sample, line(description={})), "totals", "zugferd"),
        ("vat-fraction", changed(sample, line(vat=19.5)), "totals", "zugferd"),
        ("amount-form", changed(sample, line(quantity="1.234,5")), "totals", "zugferd"),
        ("quantity-zero", changed(sample, line(quantity="0")), "totals", "zugferd"),
        ("group-limit", changed(sample, line(quantity="100000", price="100000")),
         "totals", "zugferd"),
        ("tax-range", changed(sample, line(quantity="100000", price="10000", vat=2147483647)),
         "totals", "zugferd"),
        ("bare", bare, "check", "xrechnung"),
        ("due-before-date", changed(sample, fields(due_date="2026-11-29")), "check", "zugferd"),
        ("vat-id-form", changed(sample, fields(seller_vat="de276452187")), "check", "zugferd"),
        ("tax-number-only", changed(sample, fields(seller_vat=None, seller_tax="12/345/67890")),
         "xml", "zugferd"),
        ("line-rules", changed(sample, lambda d: (
            fields(note="a\u001fb")(d),
            lines({"description": " ", "unit": "kg"}, {"category": "s"},
                  {"category": "E", "vat": 0}, {"quantity": "0"},
                  {"description": "x\u0001y"})(d))), "check", "zugferd"),
        ("gross-mismatch", changed(sample, fields(expected_gross="1.00")), "check", "zugferd"),
        ("gross-form", changed(sample, fields(expected_gross="1.000,00")), "check", "zugferd"),
        ("total-too-large", changed(sample, lines(
            {"quantity": "100000", "price": "6000", "vat": 19},
            {"quantity": "100000", "price": "6000", "vat": 7})), "xml", "zugferd"),
    ]


# Texts for extract: each gives some of the hit lines.
EXTRACT_TEXTS = {
    "leer.txt": "",
    "widerspruch.txt": ("Rechnungsnummer R-1\nRechnungs-Nr. R-2\n"
                        "1 Beratung 2 Std 100,00 19 % 200,01 EUR\n"),
    # Labelled candidates that are no value, one reason each.
    "fragmente.txt": ("Kontoinhaberin: Lena Marquardt\nRechnungsnummer\nRechnungsdatum\n"
                      "Leitweg-ID: .\nSteuernummer 026 812 34567\nBestell-Nr: B6100, Lieferschein\n"
                      "Leistungsdatum\n05.03.2024\n06.03.2024\n"
                      "von Ihrem Konto mit IBAN DE75512108001245126199 eingezogen\n"
                      "Belegdatum: 07.03.2024\nBelegdatum: 08.03.2024\n"),
    "spalten.txt": "                Bruttosumme\n  880,40\n",
    # A table the layout pass reads: one line taken, one in a unit of a later version.
    "tabelle.txt": ("Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n"
                    "1.   Beratung        2    Std.       100,00     200,00  19 %\n"
                    "2.   Fliesen        12    m²          40,00     480,00  19 %\n"),
}


def emitted_messages(runner):
    """Every line of standard error and of the hits files over all the runs."""
    sample = read_json(os.path.join(EXAMPLES, "entwurf.json"))
    sample_path = os.path.join(EXAMPLES, "entwurf.json")
    out = runner.path("ausgabe.txt")
    runs = [
        (),
        ("extract", "rechnung.txt", "entwurf.json"),
        ("totals", sample_path, out),
        ("probe", sample_path, out, "zugferd"),
        ("date", "März 2024", out),
        ("totals", runner.path("fehlt.json"), out, "zugferd"),
        ("extract", runner.write_bytes("latin1.txt", "Rechnung für".encode("latin-1")),
         runner.path("e.json"), runner.path("t.txt")),
        ("totals", runner.dir, out, "zugferd"),
        ("date", "2024-03-05", runner.path("kein/ordner.txt")),
        ("date", "2024-03-05", "/dev/full"),
    ]
    for name, document, command, output_format in draft_cases(sample):
        runs.append((command, runner.write_draft(name + ".json", document), out, output_format))

    hits_files = []
    for text_name in sorted(os.listdir(EXAMPLES)):
        if text_name.endswith(".txt"):
            hits_files.append((os.path.join(EXAMPLES, text_name), text_name))
    for name, text in EXTRACT_TEXTS.items():
        hits_files.append((runner.write_text(name, text), name))
    for index, (text_path, _) in enumerate(hits_files):
        runs.append(("extract", text_path, runner.path("e%d.json" % index),
                     runner.path("hits%d.txt" % index)))

    messages = {}
    for args in runs:
        status, stderr = runner.run(*args)
        for message in filter(None, stderr.split("\n")):
            messages.setdefault(message, " ".join(args))
    for index, (_, text_name) in enumerate(hits_files):
        with open(runner.path("hits%d.txt" % index), "rb") as f:
            data = f.read()
        assert data.startswith(BOM), text_name
        for message in filter(None, data[len(BOM):].decode("utf-8").split("\n")):
            messages.setdefault(message, "extract " + text_name)
    return messages


class ManPageTest(unittest.TestCase):
    def test_groff_renders_without_warnings(self):
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", MAN_PAGE],
                                capture_output=True, check=False)
        self.assertEqual((0, b""), (result.returncode, result.stderr))

    def test_mandoc_lint_is_clean(self):
        result = subprocess.run(["mandoc", "-Tlint", MAN_PAGE], capture_output=True, check=False)
        self.assertEqual((0, b"", b""), (result.returncode, result.stdout, result.stderr))

    def test_page_is_ascii_roff(self):
        with open(MAN_PAGE, "rb") as f:
            data = f.read()
        self.assertTrue(all(byte < 0x80 for byte in data), "use named escapes such as \\(:a")


class MessageListTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        runner = QuittorRunner(BINARY)
        try:
            cls.emitted = emitted_messages(runner)
        finally:
            runner.close()
        cls.listed = listed_messages()

    def test_every_message_met_is_listed(self):
        for message, run in sorted(self.emitted.items()):
            with self.subTest(message=message, run=run):
                form = placeholder_form(message)
                self.assertTrue(form in self.listed, "not in the manual page: " + form)

    def test_every_listed_message_is_met(self):
        met = {placeholder_form(m) for m in self.emitted}
        self.assertEqual(set(), self.listed - met - NOT_PROVOKED)
        self.assertLessEqual(NOT_PROVOKED, self.listed)


if __name__ == "__main__":
    MAN_PAGE, BINARY, EXAMPLES = map(os.path.abspath, sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=1)
