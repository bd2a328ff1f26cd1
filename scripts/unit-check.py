#!/usr/bin/env python3
"""What g++'s eight-to-a-unit build of the suites would stop at, found without compiling.

The test command compiles each file alone with clang++; the quick loop and
run.sh compile eight files to a unit with g++. Two faults pass the first
and stop the second, and both are found here from the sources alone, in
seconds, before the long build:

1. Two files of one library or one test suite defining one name. In a unit
   an unnamed namespace is one namespace for the whole unit: two files that
   each define a helper, a fixture, a case struct or a constant of one name
   stop the unit's compile, or, with two overloads of one parameter list,
   quietly change which one a call takes. Which files share a unit shifts
   as files come and go, so every pair of files of a target is checked, not
   only today's units. Counted, in the files of one target (a folder's
   add_subsystem or add_test_suite, without its sub-folders that are targets
   of their own; NO_UNITY targets are passed over):
     - in the global namespace and in unnamed namespaces: every function,
       variable, class, struct, union, enum and type alias defined
       (functions of one name whose parameter types differ are overloads);
     - in a named namespace: what has internal linkage or would be defined
       again (a static function or variable, a const or constexpr variable,
       a class, struct, union or enum with its body, a type alias written
       otherwise).
   Members defined out of class (`Grid::paint`), operators and what a
   function body declares are the file's own.

2. A GoogleTest assertion as the whole unbraced body of an `if` with no
   `else`. EXPECT_* and ASSERT_* expand to an if-else of their own; g++
   warns (-Wdangling-else) that the expansion's else could be read as the
   outer if's, and with warnings as errors the build stops. clang++ says
   nothing of an else that comes from a macro, so the test tree never sees
   it.

    scripts/unit-check.py            check every target
    scripts/unit-check.py FOLDER...  check the targets of these folders

Exit status 1 when either is found, naming each with its files.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TARGET_CALL = re.compile(r"\b(add_subsystem|add_test_suite)\s*\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)
SKIPPED_DIRS = {"build", ".git"}

# --- the targets ------------------------------------------------------------


def cmake_folders():
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        if "CMakeLists.txt" in files:
            yield folder


def targets(only=None):
    """(name, folder, [cpp files]) for every batched target."""
    folders = list(cmake_folders())
    owned = set(folders)
    for folder in folders:
        if only and not any(os.path.commonpath([folder, o]) == o or os.path.commonpath([folder, o]) == folder
                            for o in only):
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for call in TARGET_CALL.finditer(text):
            if re.search(r"\bNO_UNITY\b", call.group(3)):
                continue
            yield call.group(2), folder, sources(folder, owned)


def sources(folder, owned):
    found = []
    for sub, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if os.path.join(sub, d) not in owned)
        found += [os.path.join(sub, f) for f in sorted(files) if f.endswith(".cpp")]
    return found


# --- the tokens ---------------------------------------------------------------

TOKEN = re.compile(
    r"""
    (?P<raw>R"(?P<delim>[^()\\\s]{0,16})\((?:.|\n)*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<comment>//[^\n]*|/\*(?:.|\n)*?\*/)
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<number>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)
  | (?P<punct>::|->|\.\.\.|[^\sA-Za-z0-9_])
  | (?P<space>\s+)
    """,
    re.X,
)


def tokens(text, lines=None):
    """The file's tokens; a string or character literal is one token '"'.
    With `lines` (a list), the line of each token is appended to it."""
    # Preprocessor lines (with their continuations) declare nothing a unit merges
    # by name here; a macro defined twice is the compiler's to report. Their
    # newlines stay, so that lines keep their numbers.
    text = re.sub(r"(?m)^[ \t]*#(?:[^\n\\]|\\.|\\\n)*", lambda m: "\n" * m.group(0).count("\n"), text)
    out = []
    line = 1
    at = 0
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if lines is not None:
            line += text.count("\n", at, m.start())
            at = m.start()
        if kind in ("space", "comment"):
            continue
        out.append('"' if kind in ("raw", "string", "char") else m.group(0))
        if lines is not None:
            lines.append(line)
    return out


# --- the declarations -----------------------------------------------------------

OPEN = {"(": ")", "[": "]", "{": "}"}
TYPE_KEYS = {"class", "struct", "union", "enum"}
SPECIFIERS = {"static", "inline", "constexpr", "constinit", "const", "extern", "thread_local", "mutable",
              "volatile", "consteval", "virtual", "explicit", "friend", "typename", "unsigned", "signed"}


def skip_group(toks, i):
    """Index after the bracket group opened at toks[i]."""
    close = OPEN[toks[i]]
    depth = 0
    opener = toks[i]
    while i < len(toks):
        if toks[i] == opener:
            depth += 1
        elif toks[i] == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def skip_angles(toks, i):
    """Index after a template's <...> opened at toks[i] (brackets inside kept whole)."""
    depth = 0
    while i < len(toks):
        t = toks[i]
        if t in OPEN:
            i = skip_group(toks, i)
            continue
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def is_macro(name):
    return re.fullmatch(r"[A-Z][A-Z0-9_]*", name) is not None and len(name) > 1


def parameter_types(head):
    """A function head's parameter types, without names or defaults: overloads differ here."""
    start = head.index("(")
    end = skip_group(head, start)
    inner = head[start + 1:end - 1]
    params, current, j = [], [], 0
    while j < len(inner):
        t = inner[j]
        if t in OPEN:
            k = skip_group(inner, j)
            current += inner[j:k]
            j = k
            continue
        if t == "<":
            k = skip_angles(inner, j)
            current += inner[j:k]
            j = k
            continue
        if t == ",":
            params.append(current)
            current = []
        else:
            current.append(t)
        j += 1
    params.append(current)
    shapes = []
    for p in params:
        if "=" in p:
            p = p[: p.index("=")]
        if len(p) >= 2 and re.match(r"[A-Za-z_]\w*$", p[-1]) and p[-2] not in ("::", "unsigned", "signed", "long"):
            p = p[:-1]
        shapes.append(" ".join(p))
    return tuple(s for s in shapes if s not in ("", "void"))


def declared_name(head):
    """The kind and name a declaration head (tokens before its body or `;`) defines, or None."""
    i = 0
    while i < len(head) and head[i] == "template":
        i += 1
        if i < len(head) and head[i] == "<":
            i = skip_angles(head, i)
    head = head[i:]
    while head and head[0] == "[":  # [[nodiscard]] and its kind
        head = head[skip_group(head, 0):]
    if not head:
        return None
    if head[0] in ("using",):
        if len(head) >= 3 and head[2] == "=" and re.match(r"[A-Za-z_]", head[1]):
            return "alias", head[1]
        return None
    if head[0] == "typedef":
        names = [t for t in head if re.match(r"[A-Za-z_]\w*$", t)]
        return ("alias", names[-1]) if names else None
    if head[0] in ("static_assert", "namespace", "friend", "extern") and "{" not in head:
        if head[0] != "extern":
            return None
    # Top-level brackets: where the first ( and = sit.
    depth_paren = None
    first_eq = None
    j = 0
    while j < len(head):
        t = head[j]
        if t == "<" and j > 0 and re.match(r"[A-Za-z_]", head[j - 1]) and head[j - 1] != "operator":
            k = skip_angles(head, j)
            j = k
            continue
        if t in OPEN:
            if t == "(" and depth_paren is None and first_eq is None:
                depth_paren = j
            j = skip_group(head, j)
            continue
        if t == "=" and first_eq is None and depth_paren is None:
            first_eq = j
        j += 1
    keys = [t for t in head if t not in SPECIFIERS]
    if keys and keys[0] in TYPE_KEYS and depth_paren is None and first_eq is None:
        k = 1
        if k < len(keys) and keys[k] in ("class", "struct"):
            k += 1
        while k < len(keys) and keys[k] == "[":
            k = skip_group(keys, k)
        if k < len(keys) and re.match(r"[A-Za-z_]\w*$", keys[k]):
            name = keys[k]
            if k + 1 < len(keys) and keys[k + 1] == "::":
                return None  # a nested class defined out of its class
            return "type", name
        return None
    if depth_paren is not None and (first_eq is None or depth_paren < first_eq):
        if depth_paren == 0:
            return None
        name = head[depth_paren - 1]
        before = head[depth_paren - 2] if depth_paren >= 2 else ""
        if not re.match(r"[A-Za-z_]\w*$", name) or name == "operator" or before in ("operator", "::", "~"):
            return None
        if "operator" in head[:depth_paren]:
            return None
        if is_macro(name) and depth_paren == 1:
            return None
        if "(" in head[depth_paren + 1:] and head[skip_group(head, depth_paren):skip_group(head, depth_paren) + 1] == ["("]:
            return None  # a function pointer or a call's result, not a plain definition
        return "function", name
    end = first_eq if first_eq is not None else len(head)
    k = end - 1
    while k >= 0 and head[k] == "]":
        depth = 0
        while k >= 0:
            if head[k] == "]":
                depth += 1
            elif head[k] == "[":
                depth -= 1
                if depth == 0:
                    break
            k -= 1
        k -= 1
    if k >= 1 and re.match(r"[A-Za-z_]\w*$", head[k]) and head[k - 1] != "::" and head[k] not in SPECIFIERS:
        return "variable", head[k]
    return None


def definitions(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        toks = tokens(f.read())
    found = []
    # A name per named namespace, None per unnamed one, "" per extern "C": the
    # bodies of classes and functions are passed over whole, so every brace
    # that closes here closes one of these.
    scope = []
    head = []
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == "}":
            if scope:
                scope.pop()
            head = []
            i += 1
            continue
        if t == ";":
            record(found, head, scope, body=False)
            head = []
            i += 1
            continue
        if not head and is_macro(t) and i + 1 < len(toks) and toks[i + 1] == "(":
            # A macro at file scope (TEST, Q_DECLARE_METATYPE...) stands alone,
            # with its body when it has one.
            i = skip_group(toks, i + 1)
            if i < len(toks) and toks[i] == "{":
                i = skip_group(toks, i)
            continue
        if t == "{":
            if head and head[0] in ("namespace", "inline") and "namespace" in head[:2]:
                names = [x for x in head if x not in ("inline", "namespace", "::")]
                scope.append("::".join(names) if names else None)
                head = []
                i += 1
                continue
            if head == ["extern", '"']:
                scope.append("")
                head = []
                i += 1
                continue
            end = skip_group(toks, i)
            got = declared_name(head)
            if got and got[0] == "function" and ("=" not in head):
                record(found, head, scope, body=True)
                head = []
                i = end
                continue
            # A class, an enum or a braced initialiser: the declaration goes on to its `;`.
            head = head + ["{", "}"]
            i = end
            continue
        head.append(t)
        i += 1
    return found


def record(found, head, scope, body):
    if not head:
        return
    got = declared_name([t for t in head if t not in ("{", "}")] if not body else head)
    if not got:
        return
    kind, name = got
    has_body = body or "{" in head
    if kind == "function" and not has_body:
        return  # a declaration
    if kind == "type" and not has_body:
        return  # struct X;
    if kind == "variable" and "extern" in head:
        return
    anonymous = None in scope
    named = [s for s in scope if s]
    if kind == "function":
        internal = "static" in head[: head.index("(")] if "(" in head else "static" in head
    elif kind == "variable":
        internal = "static" in head or (("const" in head or "constexpr" in head) and "inline" not in head)
    elif kind == "alias":
        internal = False
    else:
        internal = True
    key = (tuple(named), name)
    shape = parameter_types(head) if kind == "function" else None
    found.append((key, shape, kind, anonymous or not named, internal, " ".join(head)))


# --- the check ------------------------------------------------------------------


def clashes(files):
    """(key, [files]) for each name two files of one target define."""
    seen = {}
    for path in files:
        for key, shape, kind, unit_wide, internal, text in definitions(path):
            if unit_wide or internal or kind == "alias":
                seen.setdefault(key, []).append((path, kind, shape, text))
    for key, defs in sorted(seen.items()):
        meeting = set()
        for a in range(len(defs)):
            for b in range(a + 1, len(defs)):
                (pa, ka, sa, ta), (pb, kb, sb, tb) = defs[a], defs[b]
                if pa == pb:
                    continue
                if ka == kb == "function" and sa != sb:
                    continue  # overloads, which the arguments tell apart (PrintTo of each case)
                if ka == kb == "alias" and ta == tb:
                    continue  # the same alias again names the same type
                meeting |= {pa, pb}
        if meeting:
            yield key, sorted(meeting)


ASSERTION = re.compile(r"(EXPECT|ASSERT)_[A-Z0-9_]+$")


def bare_assertions(path):
    """Lines where an assertion macro is the unbraced body of an if that has no else."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = []
        toks = tokens(f.read(), lines)
    for i, t in enumerate(toks):
        if t != "if":
            continue
        j = i + 1
        if j < len(toks) and toks[j] == "constexpr":
            j += 1
        if j >= len(toks) or toks[j] != "(":
            continue
        j = skip_group(toks, j)
        if j + 1 >= len(toks) or not ASSERTION.match(toks[j]) or toks[j + 1] != "(":
            continue
        k = j
        while k < len(toks) and toks[k] != ";":
            k = skip_group(toks, k) if toks[k] in OPEN else k + 1
        if k + 1 < len(toks) and toks[k + 1] == "else":
            continue
        yield lines[i]


def test_sources():
    for folder, dirs, files in os.walk(os.path.join(ROOT, "tests")):
        dirs.sort()
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                yield os.path.join(folder, f)


def main(args):
    only = [os.path.abspath(a) for a in args] or None
    names = 0
    for name, folder, files in targets(only):
        for (scope, ident), paths in clashes(files):
            names += 1
            rel = [os.path.relpath(p, ROOT) for p in paths]
            print(f"unit-check: {name}: {'::'.join(scope + (ident,))} is defined in " + ", ".join(rel), file=sys.stderr)
    if names:
        print(f"unit-check: {names} name(s) defined in more than one file of a target, which meet when their files "
              "share a unit: give each a name of its file's own, or one home in a header (docs/conventions.md)",
              file=sys.stderr)
    bare = 0
    for path in test_sources():
        if only and not any(os.path.commonpath([path, o]) == o for o in only):
            continue
        for line in bare_assertions(path):
            bare += 1
            print(f"{os.path.relpath(path, ROOT)}:{line}: an assertion under an if without braces", file=sys.stderr)
    if bare:
        print(f"unit-check: {bare} assertion(s) as an unbraced if's body: g++ reads a dangling else in the "
              "macro (-Wdangling-else) and stops; brace the body", file=sys.stderr)
    return 1 if names or bare else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
