"""Small one-page PDFs, each holding one thing PDF/A forbids or allows, written object by
object with a correct cross-reference table, so that each shows its fault and no other."""

import os


def pdf(objects):
    """A PDF of the object bodies, numbered from 1; object 1 is the catalogue."""
    out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def stream(content, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(content), extra) + content + b"\nendstream"


def page(content, resources=b"<< >>", catalogue_extra=b"", page_extra=b"", more=()):
    return pdf([
        b"<< /Type /Catalog /Pages 2 0 R " + catalogue_extra + b">>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources " + resources
        + b" " + page_extra + b">>",
        stream(content),
    ] + list(more))


BOX = b"0 0.4 0.8 rg 72 600 200 100 re f"

FIXTURES = {
    # Nothing PDF/A forbids: a box in RGB.
    "plain": page(BOX),
    # A transparency group on a page that holds nothing transparent: dropped.
    "page-group": page(BOX, page_extra=b"/Group << /S /Transparency /CS /DeviceRGB >>"),
    "font": page(b"BT /F1 24 Tf 72 700 Td (Rechnung) Tj ET", b"<< /Font << /F1 5 0 R >> >>",
                 more=[b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]),
    "transparency": page(b"/G1 gs " + BOX, b"<< /ExtGState << /G1 << /Type /ExtGState /CA 0.5 >> >> >>"),
    "soft-mask": page(b"/G1 gs " + BOX,
                      b"<< /ExtGState << /G1 << /Type /ExtGState /SMask << /S /Luminosity /G 5 0 R >> >> >> >>",
                      more=[stream(BOX, b"/Type /XObject /Subtype /Form /BBox [0 0 595 842] ")]),
    "javascript": page(BOX, catalogue_extra=b"/OpenAction << /S /JavaScript /JS (app.alert\\(1\\)) >>"),
    "launch": page(BOX, catalogue_extra=b"/OpenAction << /S /Launch /F (rechner.exe) >>"),
    "cmyk": page(b"0 0.5 1 0 k 72 600 200 100 re f"),
}


def write_all(folder):
    """Writes every fixture, and a file that only claims to be one and one that is no PDF."""
    paths = {}
    for name, data in FIXTURES.items():
        paths[name] = os.path.join(folder, name + ".pdf")
        with open(paths[name], "wb") as f:
            f.write(data)
    paths["broken"] = os.path.join(folder, "broken.pdf")
    with open(paths["broken"], "wb") as f:
        f.write(b"%PDF-1.4\nnichts als Text, kein Objekt und kein Trailer\n")
    paths["not-pdf"] = os.path.join(folder, "not-pdf.pdf")
    with open(paths["not-pdf"], "wb") as f:
        f.write(b"Rechnung RE-1\n")
    return paths
