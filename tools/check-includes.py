#!/usr/bin/env python3
"""The include rules the compiler cannot enforce, checked over the source tree.

The layer roots (cmake/Layers.cmake) stop an #include of a layer a file may not use; they cannot
stop a path that walks around them ("../platform/Log.h"), nor an outside library's header
included where the architecture keeps it out. This script reads every directive, also one
spelled "# include", "%:include", split over lines or hidden behind a macro, and names the file
and line of each break:

    tools/check-includes.py [ROOT]     checks the tree at ROOT (default: this checkout)
    tools/check-includes.py --self-test  plants one break of each kind in a scratch tree and
                                         fails unless each one, and nothing else, is found
"""

import os
import re
import sys
import tempfile

SOURCE_FOLDERS = ("src", "tests", "bench", "fuzz", "tools", "web")
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx", ".mm")
# The C++ library's headers the toolchain lacks are supplied under this name-only form.
EXTENSIONLESS_FOLDERS = ("web/compat/",)

GAME = ("src/services/", "src/play/", "src/autotrace/", "src/presentation/", "src/screens/")

# The C++20 standard library, C headers in their <cname> form included: what board/ may use.
STANDARD_HEADERS = set(
    """algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution filesystem format forward_list fstream functional future
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version""".split()
)


class Rule:
    """An outside library's headers, and the folders that may include them."""

    def __init__(self, library, matches, allowed, denied, advice):
        self.library = library
        self.matches = matches
        self.allowed = allowed
        self.denied = denied
        self.advice = advice

    def permits(self, path):
        if path.startswith(self.denied):
            return False
        return path.startswith(self.allowed)


LIBRARY_RULES = [
    Rule("OpenSSL", lambda h: h.startswith("openssl/"), ("src/platform/",), (),
         "only the platform encrypts: use platform/Crypto.h or platform/Guid.h"),
    Rule("zlib", lambda h: h == "zlib.h", ("src/platform/",), (),
         "only the platform compresses: use platform/Deflate.h"),
    Rule("libcurl", lambda h: h.startswith("curl/"), ("src/platform/",), (),
         "only the platform sends requests: use platform/HttpClient.h"),
    # Templates configure components from JSON, so the engine and the game read it; the records
    # (persistence) go through platform/Json.h, and the backends and the board never see it.
    Rule("nlohmann JSON", lambda h: h.startswith("nlohmann/"),
         ("src/platform/", "src/engine/", *GAME, "src/app/", "tests/", "bench/", "fuzz/"),
         ("src/engine/sdl/", "src/engine/web/"),
         "below the engine and in the backends, JSON goes through platform/Json.h or JsonFwd.h"),
    Rule("SDL", lambda h: re.match(r"(SDL2/)?SDL[._]", h) or h.startswith("fontconfig/"),
         ("src/engine/sdl/", "tests/engine/sdl/"), (),
         "only the SDL backend sees SDL; its headers forward-declare what they need"),
    Rule("emscripten", lambda h: h.startswith("emscripten"),
         ("src/engine/web/", "src/app/web/", "src/platform/web/"), (),
         "only the browser edition's folders (*/web/) see the browser"),
    Rule("libnotify", lambda h: h.startswith("libnotify/"), ("src/app/",), (),
         "only the app picks the desktop's notifier"),
    Rule("SQLite and libpqxx", lambda h: h.startswith(("sqlite3", "pqxx/", "libpq")),
         ("src/server/store/", "tests/server/store/", "bench/server/"), (),
         "only the server's store speaks to a database: use server/store/Store.h"),
    Rule("Boost", lambda h: h.startswith("boost/"),
         ("src/server/http/", "tests/server/http/", "bench/server/", "tools/load/"), (),
         "only the server's HTTP layer sees Asio and Beast: use server/http/HttpExchange.h"),
]

DIRECTIVE = re.compile(r"\s*(?:#|%:|\?\?=)\s*(include_next|include|import)\b\s*(.*)", re.S)
HEADER_NAME = re.compile(r'([<"])([^>"\n]*)[>"]')
HAS_INCLUDE = re.compile(r'__has_include(?:_next)?\s*\(\s*([<"])([^>"\n]*)[>"]')
IDENTIFIER = re.compile(r"[A-Za-z0-9_]")


def _skip_block_comment(text, i):
    end = text.find("*/", i + 2)
    return len(text) if end < 0 else end + 2


def _skip_quoted(text, i, quote):
    """The index after the literal opened at i; a line end closes a broken one."""
    j = i + 1
    while j < len(text) and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return j + 1


def _skip_raw_string(text, i):
    """The index after R"delim( ... )delim", whose quote is at i."""
    open_paren = text.find("(", i)
    if open_paren < 0:
        return len(text)
    delimiter = text[i + 1:open_paren]
    end = text.find(")" + delimiter + '"', open_paren)
    return len(text) if end < 0 else end + len(delimiter) + 2


def _read_directive(text, i):
    """The directive starting at i, with continuations joined and comments dropped."""
    out = []
    while i < len(text):
        if text.startswith("\\\n", i) or text.startswith("\\\r\n", i):
            i = text.index("\n", i) + 1
        elif text[i] == "\n":
            break
        elif text.startswith("/*", i):
            i = _skip_block_comment(text, i)
            out.append(" ")
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i = text.index("\n", i) + 1 if text.startswith("\\\n", i) else i + 1
            break
        elif text[i] == '"':
            end = _skip_quoted(text, i, '"')
            out.append(text[i:end])
            i = end
        else:
            out.append(text[i])
            i += 1
    return "".join(out), i


def directives(text):
    """(line, text) of each preprocessing directive; comments and literals elsewhere skipped."""
    found = []
    i, at_line_start = 0, True
    while i < len(text):
        c = text[i]
        if c == "\n":
            at_line_start = True
            i += 1
        elif c in " \t\r\f\v":
            i += 1
        elif text.startswith("\\\n", i):
            i += 2
        elif at_line_start and (c == "#" or text.startswith(("%:", "??="), i)):
            line = text.count("\n", 0, i) + 1
            directive, i = _read_directive(text, i)
            found.append((line, directive))
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i = i + 2 if text.startswith("\\\n", i) else i + 1
        elif text.startswith("/*", i):
            # A comment is white space: a directive may follow it on its line.
            i = _skip_block_comment(text, i)
        elif c == '"' and i > 0 and text[i - 1] == "R" and _raw_prefix(text, i - 1):
            i = _skip_raw_string(text, i)
            at_line_start = False
        elif c == '"' or (c == "'" and not (i > 0 and IDENTIFIER.match(text[i - 1])
                                             and not _char_prefix(text, i))):
            i = _skip_quoted(text, i, c)
            at_line_start = False
        else:
            at_line_start = False
            i += 1
    return found


def _starts_token(text, i):
    return i == 0 or not IDENTIFIER.match(text[i - 1])


def _raw_prefix(text, r):
    """Whether the R at r opens a raw string (R", u8R", LR", uR", UR")."""
    for prefix in ("", "u8", "L", "u", "U"):
        start = r - len(prefix)
        if start >= 0 and text[start:r] == prefix and _starts_token(text, start):
            return True
    return False


def _char_prefix(text, quote):
    """Whether the ' at quote opens a prefixed character literal (u8'x', L'x', ...) rather
    than separating digits (1'000)."""
    for prefix in ("u8", "L", "u", "U"):
        start = quote - len(prefix)
        if start >= 0 and text[start:quote] == prefix and _starts_token(text, start):
            return True
    return False


def included_headers(directive):
    """(form, name) of each header a directive names, or (None, argument) for a computed one."""
    names = [(m.group(1), m.group(2)) for m in HAS_INCLUDE.finditer(directive)]
    match = DIRECTIVE.match(directive)
    if match:
        argument = match.group(2).strip()
        header = HEADER_NAME.match(argument)
        names.append((header.group(1), header.group(2)) if header else (None, argument))
    return names


def walks_the_tree(name):
    parts = name.replace("\\", "/").split("/")
    return "\\" in name or name.startswith("/") or ".." in parts or "." in parts


def breaks(path, form, name):
    """What is wrong with the header `name` included from `path` (relative, with /), if anything."""
    shown = f'"{name}"' if form == '"' else f"<{name}>"
    if form is None:
        return (f"#include {name} computes the header's name, which hides it from this check; "
                "write the header out")
    if walks_the_tree(name):
        return (f"{shown} names the header by its place in the tree; include it from its "
                'layer\'s root, e.g. "platform/Log.h"')
    if path.startswith("src/board/"):
        allowed = name.startswith("board/") or (form == "<" and name in STANDARD_HEADERS)
        if not allowed:
            return f"board uses only the standard library and board/, and {shown} is neither"
    for rule in LIBRARY_RULES:
        if rule.matches(name) and not rule.permits(path):
            folder = os.path.dirname(path) + "/"
            return f"{shown} is {rule.library}, which {folder} may not include; {rule.advice}"
    return None


def source_files(root):
    for top in SOURCE_FOLDERS:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if d not in ("node_modules", "build"))
            for file in sorted(files):
                full = os.path.join(folder, file)
                relative = os.path.relpath(full, root).replace(os.sep, "/")
                if file.endswith(SOURCE_SUFFIXES) or (
                        relative.startswith(EXTENSIONLESS_FOLDERS) and "." not in file):
                    yield relative, full


def check(root):
    """(path, line, message) of every break under root."""
    found = []
    for relative, full in source_files(root):
        with open(full, encoding="utf-8", errors="replace") as source:
            text = source.read()
        for line, directive in directives(text):
            for form, name in included_headers(directive):
                message = breaks(relative, form, name)
                if message:
                    found.append((relative, line, message))
    return found


def report(found):
    for path, line, message in found:
        print(f"{path}:{line}: {message}", file=sys.stderr)
    if found:
        print(f"check-includes: {len(found)} include(s) break the include rules", file=sys.stderr)
    return 1 if found else 0


# A scratch tree for the self-test: each planted break marked "BREAK" on its line, and lines that
# look like breaks but are not (comments, strings, allowed places).
PLANTED = {
    "src/screens/Relative.cpp": '#include "../platform/Log.h" // BREAK\n',
    "src/app/Spellings.cpp": (
        '#include "platform/Log.h"\n'
        '#  include "engine/../platform/Log.h" // BREAK\n'
        '%:include "..\\platform\\Log.h" // BREAK\n'
        '#include /* BREAK */ \\\n'
        '    "../platform/Log.h"\n'
        '#include "./Spellings.h" // BREAK\n'
        '#define ZT_HEADER "../platform/Log.h"\n'
        '#include ZT_HEADER // BREAK\n'
        '#if __has_include("../platform/Log.h") // BREAK\n'
        "#endif\n"
        '#include "/usr/include/platform/Log.h" /* BREAK */\n'),
    "src/board/Outside.cpp": (
        '#include "board/MatrixData.h"\n'
        "#include <vector>\n"
        '#include "platform/Log.h" // BREAK\n'
        "#include <unistd.h> // BREAK\n"),
    "src/persistence/Libraries.cpp": (
        "#include <openssl/evp.h> // BREAK\n"
        "#include <nlohmann/json.hpp> // BREAK\n"
        '#include "platform/Json.h"\n'),
    "src/play/Libraries.cpp": (
        "#include <SDL.h> // BREAK\n"
        "#include <SDL2/SDL_ttf.h> // BREAK\n"
        "#include <curl/curl.h> // BREAK\n"
        "#include <emscripten.h> // BREAK\n"
        "#include <nlohmann/json.hpp>\n"),
    "src/engine/sdl/Backend.cpp": (
        "#include <SDL.h>\n"
        "#include <nlohmann/json.hpp> // BREAK\n"),
    "src/platform/Crypto.cpp": "#include <openssl/evp.h>\n#include <curl/curl.h>\n",
    "src/server/api/Handlers.cpp": (
        "#include <sqlite3.h> // BREAK\n"
        "#include <pqxx/pqxx> // BREAK\n"
        "#include <boost/beast/http.hpp> // BREAK\n"
        '#include "server/store/Store.h"\n'),
    "src/server/store/SqliteStore.cpp": "#include <sqlite3.h>\n#include <pqxx/pqxx>\n",
    "src/server/http/Listener.cpp": "#include <boost/asio.hpp>\n",
    "tests/engine/sdl/Fixture.h": "#include <SDL.h>\n#include <nlohmann/json.hpp>\n",
    "src/engine/Quiet.cpp": (
        '// #include "../platform/Log.h" in a comment\n'
        "/* and in a block:\n"
        '#include "../platform/Log.h"\n'
        "*/\n"
        'const char* text = "#include \\"../x.h\\"";\n'
        'const char* raw = R"(\n'
        '#include "../platform/Log.h"\n'
        ')";\n'
        "const long many = 1'000'000;\n"
        "const char quote = '\"';\n"
        '#include "engine/World.h"\n'),
}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        expected = set()
        for path, text in PLANTED.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
            for number, line in enumerate(text.split("\n"), start=1):
                if "BREAK" in line:
                    expected.add((path, number))
        found = check(root)
    got = {(path, line) for path, line, _ in found}
    for path, line, message in found:
        print(f"found  {path}:{line}: {message}")
    missed = sorted(expected - got)
    extra = sorted(got - expected)
    for path, line in missed:
        print(f"check-includes self-test: missed the break planted at {path}:{line}",
              file=sys.stderr)
    for path, line in extra:
        print(f"check-includes self-test: {path}:{line} is no break but was reported",
              file=sys.stderr)
    return 1 if missed or extra else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    return report(check(root))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
