"""Helpers for the documentation tests: run the quittor binary on files in a temporary
directory and build draft documents from the sample draft."""

import copy
import json
import os
import subprocess
import tempfile

BOM = b"\xef\xbb\xbf"


def read_json(path):
    with open(path, encoding="utf-8-sig") as f:
        return json.load(f)


class QuittorRunner:
    """Runs one binary inside one temporary directory that lives as long as the runner."""

    def __init__(self, binary):
        self.binary = binary
        self._dir = tempfile.TemporaryDirectory(prefix="quittor-doc-")
        self.dir = self._dir.name

    def close(self):
        self._dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_bytes(self, name, data):
        path = self.path(name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def write_text(self, name, text):
        return self.write_bytes(name, text.encode("utf-8"))

    def write_draft(self, name, document):
        return self.write_text(name, json.dumps(document, ensure_ascii=False, indent=2))

    def run(self, *args):
        """Returns the exit status and standard error as text."""
        result = subprocess.run([self.binary, *args], cwd=self.dir, stdin=subprocess.DEVNULL,
                                capture_output=True, check=False)
        return result.returncode, result.stderr.decode("utf-8")

    def loads(self, draft_path):
        """Whether the program reads the draft: a command word that no command has makes
        it load the draft and only then report the unknown command."""
        status, stderr = self.run("probe", draft_path, self.path("probe.out"), "zugferd")
        return status == 1 and stderr == "Unbekannter Befehl.\n"


def changed(document, change):
    """A deep copy of `document` after `change(copy)` edited it in place."""
    result = copy.deepcopy(document)
    change(result)
    return result
