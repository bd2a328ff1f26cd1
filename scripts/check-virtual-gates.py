#!/usr/bin/env python3
"""Fails when a control calls one of its overridable operations only while
an owner has set a handler, or calls a private twin of such an operation on
another path.

    scripts/check-virtual-gates.py [--self-test]

A control's virtual operations (`Raise…`, `Do…`, `Query…`, `Notify…`,
`Grid…`, `Handle…` and the rest of what controls/ declares `virtual`) are
how a descendant changes a default without a handler: each one is called on
every path, and the test of its handler lives inside its default body. The
script reads every source under controls/ and names:

  gate      a call of a virtual that runs only while a handler (`On…`) is
            set: in the branch of an `if` whose condition needs the handler
            (`if (Opt && OnX) DoX()`, `if (OnX) … else …`), in the rest of a
            block after `if (!OnX) return;`, in the arm of `OnX ? … : …`,
            or after `OnX &&` in one expression; a local flag set from such
            a test (`const bool drawn = OnX && …;`) counts as the test;
  handed    a handler test handed to another function as an argument
            (`paint(…, OnX && …)`, `hookIf(bool(OnX), …)`) or returned
            (`return !OnX && …;`): the callee or the caller may gate an
            operation on it; a test that also asks whether the operation
            is overridden (`typeid`, `overrides<…>`) keeps the descendant's
            call and is not named;
  twin      a call of `controlX` beside a virtual named after it
            (`GridX`, `DoX`, `HandleX`, …) anywhere but inside that virtual.

Calls in a handler's own argument list, the inherited call of an override
(`TBase::DoX(…)` inside `DoX`), and const readers without parameters
(`Images()`) are not counted. A place the control's rules themselves make
depend on the handler stands in KNOWN with the rule in words; PENDING lists
places under repair on other branches (each entry names the owner) and is
removed as they land. Before reading the tree, the script checks itself on
a planted place of each shape (PLANTED), so a shape it stops seeing fails
the run."""
import os
import re
import subprocess
import sys

# (file, function, operation, why the call waits for the handler there)
KNOWN = [
    ('controls/base/widget/BaseGrid.cpp', 'GetCellEx', 'DoGetDisplWideText',
     'a cell read decodes the wide text and hands it to the wide display step only while that '
     'step has a handler; without one the text is read as stored'),
    ('controls/grid/view/mouse/GridClick.cpp', 'rememberForValidation', 'SaveOldCellText',
     'a press remembers the cell for validation only while a validation handler is set'),
    ('controls/grid/model/interface/GridEditingMembers.h', 'UsesCellBorders', '(returned)',
     'cells have borders of their own exactly while the border handler is set; the answer is '
     'itself a virtual a descendant overrides'),
    ('controls/grid/view/edit/GridEdit.cpp', 'EditorWantsTab', '(returned)',
     'the editors take Tab, to validate, while goTabs is on or a validation handler is set'),
    ('controls/griddropdown/GridDropDownEvents.cpp', 'hookGridEvents', '(handed)',
     "the popup grid's custom cell drawing is hooked only while the drop-down's own handler is set"),
    ('controls/vtree/LazyStringTree.cpp', 'AddChild', 'AddToSelection',
     'a new node is matched against the kept selection texts only while the text handler is set, '
     'which alone gave those texts'),
    ('controls/vtree/LazyStringTree.cpp', 'AddChild', 'ScrollIntoView',
     'a new node is matched against the kept selection texts only while the text handler is set, '
     'which alone gave those texts'),
    ('controls/vtree/widget/KeyHandling.cpp', 'showHelp', 'QueryHelpContext',
     'F1 asks the nodes for a help context only while the help-context handler is set'),
    ('controls/vtree/widget/HeaderStrip.cpp', 'paintHeaderColumns', 'QueryHeaderPaintElements',
     'the header is drawn by its advanced owner drawing only while both of its handlers are set'),
    ('controls/vtree/widget/HeaderStrip.cpp', 'paintHeaderColumns', '(handed)',
     'a column is owner-drawn (simple) only while the header-draw handler is set and the advanced '
     'drawing is off'),
]

# Temporary: places other branches mend, each with its owner. The lead
# removes an entry when its branch lands (an entry no longer found is
# named, without failing the run).
PENDING = []

# Planted places, one of each shape: the script fails unless it names each,
# and names nothing in the sound one (shape None).
PLANTED = [
    ('gate', 'RaiseX', '''
struct T { virtual void RaiseX(int); virtual void DoY(); void f(); bool Opt; void (*OnX)(int); };
void T::f() { if (Opt && OnX) RaiseX(1); }
'''),
    ('gate', 'DoY', '''
struct T { virtual void DoY(); void f(); void (*OnY)(); };
void T::f() { if (OnY) { int a = 0; DoY(); } }
'''),
    ('gate', 'QueryZ', '''
struct T { virtual int QueryZ(); int f(); void (*OnZ)(); };
int T::f() { if (!OnZ) return 0; int z = QueryZ(); return z; }
'''),
    ('gate', 'DoW', '''
struct T { virtual int DoW(); int f(); void (*OnW)(); };
int T::f() { if (OnW == nullptr) { return 1; } else { return DoW(); } }
'''),
    ('gate', 'GridV', '''
struct T { virtual int GridV(int); int f(); void (*OnV)(); };
int T::f() { return OnV ? GridV(2) : 0; }
'''),
    ('gate', 'NotifyU', '''
struct T { virtual bool NotifyU(); bool f(); void (*OnU)(); };
bool T::f() { return owner->OnU && NotifyU(); }
'''),
    ('gate', 'DoFast', '''
struct T { virtual void DoFast(); void f(); void (*OnFast)(); };
void T::f() { const bool slow = bool(OnFast) && m_on; for (;;) { if (slow) DoFast(); } }
'''),
    ('handed', '(handed)', '''
struct T { virtual void DoDraw(); void f(); void paint(bool); void (*OnDraw)(); };
void T::f() { paint(m_owner && OnDraw); }
'''),
    ('handed', '(returned)', '''
struct T { virtual void DoText(); bool f() const; void (*OnText)(); };
bool T::f() const { return !m_virtual || (!OnText && m_sparse); }
'''),
    (None, None, '''
struct T { virtual void DoX(int); virtual int DoY(); virtual void Paint(); void f(); bool g() const;
           void (*OnX)(T *, int); };
void T::DoX(int a) { if (OnX) OnX(this, a); }
void T::Paint() { if (OnX) OnX(this, DoY()); DoX(1); }
struct U : T { void DoX(int a) override { if (OnX) T::DoX(a); } };
bool T::g() const { return !OnX && typeid(*this) == typeid(T); }
'''),
    ('twin', 'controlMouseDown', '''
struct T { virtual void GridMouseDown(int); void controlMouseDown(int); void f(); };
void T::GridMouseDown(int x) { controlMouseDown(x); }
void T::f() { controlMouseDown(3); }
'''),
]

KEYWORDS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'decltype', 'alignof', 'noexcept',
            'static_assert', 'throw', 'new', 'delete', 'co_return', 'requires'}
PREFIXES = ('Grid', 'Do', 'Raise', 'Query', 'Notify', 'Handle', '')


def strip(text):
    """The source with comments, string and character literals and
    preprocessor lines blanked, keeping every offset and line break."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            j = i
            while j < n and text[j] != '\n':
                j = j + 2 if text.startswith('\\\n', j) else j + 1
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
            continue
        line_start = c == '\n'
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not re.match(r"\d[\w']*$", re.search(r"[\w']*$", text[:i]).group(0))):
            raw = re.search(r'R$', text[:i]) and c == '"'
            if raw:
                m = re.match(r'"([^(]*)\(', text[i:])
                end = text.find(')' + m.group(1) + '"', i) + len(m.group(1)) + 2
            else:
                end = i + 1
                while end < n and text[end] != c:
                    end += 2 if text[end] == '\\' else 1
                end += 1
            out.append(c + re.sub(r'[^\n]', ' ', text[i + 1:end - 1]) + c)
            i = end
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def closing(s, i):
    """The index of the bracket that closes the one at i."""
    pairs = {'(': ')', '[': ']', '{': '}'}
    stack = []
    for j in range(i, len(s)):
        if s[j] in pairs:
            stack.append(pairs[s[j]])
        elif s[j] in ')]}':
            if stack and s[j] == stack[-1]:
                stack.pop()
            if not stack:
                return j
    return len(s) - 1


def split_top(expr, sep):
    """expr split at sep where no bracket is open."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(expr):
        c = expr[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif depth == 0 and expr.startswith(sep, i):
            parts.append(expr[start:i])
            start = i + len(sep)
            i += len(sep)
            continue
        i += 1
    parts.append(expr[start:])
    return parts


def logical_terms(expr):
    """The operands of the && and || of expr, through brackets."""
    t = expr.strip()
    while t.startswith('(') and closing(t, 0) == len(t) - 1:
        t = t[1:-1].strip()
    parts = [p for part in split_top(t, '||') for p in split_top(part, '&&')]
    if len(parts) == 1:
        return parts
    return [term for p in parts for term in logical_terms(p)]


class Source:
    def __init__(self, path, text, virtuals):
        self.path = path
        self.s = strip(text)
        self.virtuals = virtuals
        self.found = []

    def line(self, i):
        return self.s.count('\n', 0, i) + 1

    # --- functions -----------------------------------------------------

    def functions(self):
        """(name, body start, body end) of every function body, lambdas
        and blocks inside them belonging to the function."""
        s = self.s
        result = []
        i = 0
        scope_end = [len(s)]

        def header_name(start, brace):
            head = s[start:brace]
            for m in re.finditer(r'(~?[A-Za-z_]\w*)\s*\(', head):
                depth = head[:m.start()].count('(') - head[:m.start()].count(')')
                if depth == 0 and m.group(1) not in KEYWORDS:
                    return m.group(1)
            return None

        last = 0
        while i < len(s):
            c = s[i]
            if c in ';}':
                last = i + 1
            elif c == '{':
                head = s[last:i]
                compact = re.sub(r'\{[^{}]*\}', '()', head).strip()
                if re.search(r'\)\s*(?:const\s*|noexcept\s*)*:(?!:)[^;{}]*[\w>]$', compact):
                    i = closing(s, i) + 1  # a member's braced initialiser
                    continue
                if re.search(r'\)[^;{}()]*$', compact) and not re.search(r'=\s*$', compact) \
                        and not re.match(r'(namespace|class|struct|union|enum)\b', compact):
                    name = header_name(last, i)
                    if name:
                        end = closing(s, i)
                        result.append((name, i, end))
                        i = end + 1
                        last = i
                        continue
                last = i + 1
            i += 1
        return result

    # --- handler tests -------------------------------------------------

    def term_sign(self, term, aliases):
        """+1 when the term is true only with a handler set, -1 when it is
        true only without one, 0 otherwise."""
        t = re.sub(r'^(?:return|co_return)\b', '', term.strip()).strip()
        while t.startswith('(') and closing(t, 0) == len(t) - 1:
            t = t[1:-1].strip()
        handler = r'(?:[\w\]\)]+\s*(?:->|\.)\s*)*On[A-Z]\w*'
        names = handler if not aliases else r'(?:%s|%s)' % (handler, '|'.join(map(re.escape, aliases)))
        if re.fullmatch(r'(?:!!\s*)?%s(?:\s*!=\s*nullptr)?' % names, t) or \
                re.fullmatch(r'(?:bool|static_cast<bool>)\s*\(\s*%s\s*\)' % names, t):
            return 1
        if re.fullmatch(r'!\s*%s|%s\s*==\s*nullptr' % (names, names), t):
            return -1
        return 0

    def needs_handler(self, expr, aliases, value):
        """Whether expr evaluating to value means a handler is set."""
        t = expr.strip()
        while t.startswith('(') and closing(t, 0) == len(t) - 1:
            t = t[1:-1].strip()
        ors = split_top(t, '||')
        if len(ors) > 1:
            parts = [self.needs_handler(p, aliases, value) for p in ors]
            return all(parts) if value else any(parts)
        ands = split_top(t, '&&')
        if len(ands) > 1:
            parts = [self.needs_handler(p, aliases, value) for p in ands]
            return any(parts) if value else all(parts)
        if t.startswith('!') and not t.startswith('!=') and re.fullmatch(r'!\s*\(.*\)', t, re.S):
            return self.needs_handler(t[1:], aliases, not value)
        sign = self.term_sign(t, aliases)
        return sign > 0 if value else sign < 0

    def guard(self, cond, aliases):
        """+1: cond true only with a handler set; -1: cond false only with
        a handler set; 0: neither."""
        if self.needs_handler(cond, aliases, True):
            return 1
        if self.needs_handler(cond, aliases, False):
            return -1
        return 0

    # --- statements ----------------------------------------------------

    def statement_end(self, i, limit):
        s = self.s
        while i < limit and s[i].isspace():
            i += 1
        if i >= limit:
            return limit
        if s[i] == '{':
            return closing(s, i) + 1
        m = re.match(r'(if|for|while|switch)\s*(?:constexpr\s*)?\(', s[i:])
        if m:
            j = closing(s, i + m.end() - 1) + 1
            end = self.statement_end(j, limit)
            if m.group(1) == 'if':
                k = end
                while k < limit and s[k].isspace():
                    k += 1
                if re.match(r'else\b', s[k:]):
                    end = self.statement_end(k + 4, limit)
            return end
        m = re.match(r'do\b', s[i:])
        if m:
            end = self.statement_end(i + 2, limit)
            return self.statement_end(end, limit)
        depth = 0
        for j in range(i, limit):
            if s[j] in '([{':
                depth += 1
            elif s[j] in ')]}':
                depth -= 1
                if depth < 0:
                    return j
            elif s[j] == ';' and depth == 0:
                return j + 1
        return limit

    def calls(self, start, end, function):
        """(offset, name) of the virtual calls in s[start:end] that count."""
        s = self.s
        skip = []
        for m in re.finditer(r'\bOn[A-Z]\w*\s*\(', s[start:end]):
            open_at = start + m.end() - 1
            skip.append((open_at, closing(s, open_at)))
        found = []
        for m in re.finditer(r'(?<![\w~])((?:\w+\s*::\s*)*)([A-Za-z_]\w*)\s*\(', s[start:end]):
            name = m.group(2)
            at = start + m.start(2)
            if name not in self.virtuals or name.startswith('On') or name in KEYWORDS:
                continue
            # Another object's member counts when it is named as an operation.
            other = re.search(r'(?:->|\.)\s*$', s[:start + m.start()]) and \
                not re.search(r'\bthis\s*->\s*$', s[:start + m.start()])
            if other and not name.startswith(PREFIXES[:-1]):
                continue
            if any(a < at < b for a, b in skip):
                continue
            if m.group(1) and name == function:
                continue
            found.append((at, name))
        return found

    def report(self, at, shape, name, function, test):
        self.found.append((self.line(at), shape, name, function, ' '.join(test.split())[:80]))

    def gated(self, start, end, function, test):
        for at, name in self.calls(start, end, function):
            self.report(at, 'gate', name, function, test)

    def block_end(self, i, body_end):
        """The end of the innermost block around offset i."""
        s = self.s
        depth = 0
        for j in range(i, body_end):
            if s[j] in '({[':
                depth += 1
            elif s[j] in ')}]':
                if depth == 0:
                    return j
                depth -= 1
        return body_end

    def aliases(self, start, end):
        names = []
        for m in re.finditer(r'\b(?:const\s+)?(?:bool|auto)\s+([A-Za-z_]\w*)\s*=\s*([^;]*);', self.s[start:end]):
            if self.guard(m.group(2), names) > 0:
                names.append(m.group(1))
        return names

    def scan_function(self, name, start, end):
        s = self.s
        aliases = self.aliases(start, end)
        # if (...) with a handler test
        for m in re.finditer(r'\bif\s*(?:constexpr\s*)?\(', s[start:end]):
            cs = start + m.end() - 1
            ce = closing(s, cs)
            cond = s[cs + 1:ce]
            sign = self.guard(cond, aliases)
            if not sign:
                continue
            then_end = self.statement_end(ce + 1, end)
            k = then_end
            while k < end and s[k].isspace():
                k += 1
            has_else = re.match(r'else\b', s[k:]) is not None
            else_end = self.statement_end(k + 4, end) if has_else else then_end
            if sign > 0:
                self.gated(ce + 1, then_end, name, cond)
            else:
                if has_else:
                    self.gated(k + 4, else_end, name, cond)
                then = s[ce + 1:then_end].strip()
                if re.match(r'(?:\{\s*)?(?:[^;{}]*;\s*)*(?:return|break|continue|throw)\b', then):
                    self.gated(else_end, self.block_end(else_end, end), name, cond)
        # cond ? a : b
        for m in re.finditer(r'\?', s[start:end]):
            q = start + m.start()
            left = q
            depth = 0
            while left > start:
                c = s[left - 1]
                if c in ')]':
                    depth += 1
                elif c in '([':
                    if depth == 0:
                        break
                    depth -= 1
                elif depth == 0 and (c in ';{},=' or s[left - 7:left] == ' return'):
                    break
                left -= 1
            cond = s[left:q]
            sign = self.guard(cond, aliases)
            if not sign:
                continue
            arms = self.statement_end(q + 1, end)
            parts = split_top(s[q + 1:self.block_end(q + 1, end)].split(';')[0], ':')
            colon = q + 1 + len(parts[0])
            if sign > 0:
                self.gated(q + 1, colon, name, cond)
            else:
                self.gated(colon + 1, min(arms, colon + 1 + len(parts[1]) if len(parts) > 1 else arms), name, cond)
        # a && b, a || b inside one expression (conditions of an if too)
        for m in re.finditer(r'&&|\|\|', s[start:end]):
            at = start + m.start()
            left = at
            depth = 0
            while left > start:
                c = s[left - 1]
                if c in ')]':
                    depth += 1
                elif c in '([':
                    if depth == 0:
                        break
                    depth -= 1
                elif depth == 0 and c in ';{},=?:':
                    break
                left -= 1
            operand = s[left:at]
            sign = self.term_sign(split_top(operand, m.group(0))[-1] if operand else '', aliases)
            if (m.group(0) == '&&' and sign > 0) or (m.group(0) == '||' and sign < 0):
                right_end = self.block_end(at + 2, end)
                seg = s[at + 2:right_end]
                stop = len(seg)
                for sep in (';', '?', ':', ','):
                    depth = 0
                    for j, c in enumerate(seg):
                        if c in '([{':
                            depth += 1
                        elif c in ')]}':
                            depth -= 1
                        elif c == sep and depth == 0:
                            stop = min(stop, j)
                            break
                self.gated(at + 2, at + 2 + stop, name, operand + m.group(0))
        # a handler test handed on as an argument
        for m in re.finditer(r'(?<![\w~])([A-Za-z_]\w*)\s*\(', s[start:end]):
            if m.group(1) in KEYWORDS or m.group(1).startswith('On') or m.group(1) in ('bool', 'static_cast'):
                continue
            open_at = start + m.end() - 1
            for arg in split_top(s[open_at + 1:closing(s, open_at)], ','):
                # The handler itself handed on is no test of it.
                if '?' not in arg and not re.search(r'\[[^\]]*\]\s*(?:\(|\{)', arg) \
                        and self.guard(arg, aliases) > 0 and self.term_sign(arg, []) == 0 \
                        or re.fullmatch(r'\s*(?:bool|static_cast<bool>)\s*\(.*\)\s*|[^&|]*!=\s*nullptr\s*|\s*!!.*',
                                        arg) and self.term_sign(arg, aliases) > 0:
                    self.report(open_at, 'handed', '(handed)', name, arg)

    def predicates(self, name, start, end):
        """A handler test returned to the caller, which may skip an
        operation on its answer; a test that also asks whether the
        operation is overridden (`typeid`, `overrides<…>`) keeps the
        descendant's call and does not count."""
        s = self.s
        for m in re.finditer(r'\breturn\b([^;]*);', s[start:end]):
            expr = m.group(1)
            if re.search(r'\btypeid\s*\(|\boverrides\s*<', expr):
                continue
            for t in logical_terms(expr):
                handler = re.search(r'\bOn[A-Z]\w*', t)
                if handler and self.term_sign(t, []) and not re.search(r'\b%s\s*\(' % handler.group(0), expr):
                    self.report(start + m.start(), 'handed', '(returned)', name, expr)
                    break

    def scan(self, twins):
        """The places of this source; twins maps each twin to the
        virtuals it stands beside."""
        for name, start, end in self.functions():
            self.scan_function(name, start, end)
            self.predicates(name, start, end)
            for m in re.finditer(r'(?<![\w~:])(?:this\s*->\s*)?(control[A-Z]\w*)\s*\(', self.s[start:end]):
                owners = twins.get(m.group(1))
                if owners is not None and name not in owners and name != m.group(1):
                    self.report(start + m.start(1), 'twin', m.group(1), name, 'outside its virtual')
        unique = []
        for f in self.found:
            if f not in unique:
                unique.append(f)
        self.found = unique
        return self.found


def virtual_names(texts):
    names = set()
    for s in texts:
        for m in re.finditer(r'\bvirtual\b[^;{(]*?\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*(const)?', s):
            if not (m.group(3) and not m.group(2).strip()):
                names.add(m.group(1))
    return names


def twin_names(texts, virtuals):
    twins = {}
    for s in texts:
        for m in re.finditer(r'\b(control([A-Z]\w*))\s*\(', s):
            owners = {p + m.group(2) for p in PREFIXES if p + m.group(2) in virtuals}
            if owners:
                twins.setdefault(m.group(1), set()).update(owners)
    return twins


def check(sources):
    """(path, line, shape, operation, function, test) of each place found."""
    stripped = {p: strip(t) for p, t in sources.items()}
    virtuals = virtual_names(stripped.values())
    parsed = {p: Source(p, t, virtuals) for p, t in sources.items()}
    twins = twin_names(stripped.values(), virtuals)
    places = []
    for path, source in parsed.items():
        for line, shape, name, function, test in source.scan(twins):
            places.append((path, line, shape, name, function, test))
    return places


def self_test():
    failed = False
    for shape, name, text in PLANTED:
        got = check({'planted.cpp': text})
        if shape is None and got:
            print(f'check-virtual-gates: a sound place was named: {got}', file=sys.stderr)
            failed = True
        elif shape and not any(p[2] == shape and p[3] == name for p in got):
            print(f'check-virtual-gates: the planted {shape} of {name} was not found: {got}', file=sys.stderr)
            failed = True
    return not failed


def main():
    os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if not self_test():
        return 1
    if sys.argv[1:] == ['--self-test']:
        return 0
    paths = [p for p in subprocess.run(['git', 'ls-files', '-z', 'controls'], capture_output=True, text=True,
                                       check=True).stdout.split('\0')
             if p.endswith(('.cpp', '.h')) and os.path.isfile(p)]
    sources = {}
    for p in paths:
        with open(p, encoding='utf-8') as f:
            sources[p] = f.read()
    places = check(sources)
    # A place is known by its function and operation: a function moved to
    # another file stays known; the file is the reader's guide.
    listed = {(k[1], k[2]) for k in KNOWN + PENDING}
    unknown = [p for p in places if (p[4], p[3]) not in listed]
    seen = {(p[4], p[3]) for p in places}
    for path, line, shape, name, function, test in unknown:
        what = {'gate': f'{name} is called only while a handler is set ({test})',
                'handed': f'a handler test is handed on ({test})',
                'twin': f'{name} is called {test}'}[shape]
        print(f'{path}:{line}: in {function}: {what}')
    for k in KNOWN:
        if (k[1], k[2]) not in seen:
            print(f'check-virtual-gates: no longer found, take it off the known list: {k[0]} {k[1]} {k[2]}')
    for k in PENDING:
        if (k[1], k[2]) not in seen:
            print(f'check-virtual-gates: mended ({k[3]}), take it off the pending list: {k[0]} {k[1]} {k[2]}')
    if unknown:
        print('check-virtual-gates: call the operation on every path and test the handler inside its default '
              'body, or list the place with the rule that makes it wait for the handler', file=sys.stderr)
    return 1 if unknown else 0


if __name__ == '__main__':
    sys.exit(main())
