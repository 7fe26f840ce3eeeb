#!/usr/bin/env python3
"""Finds numbers a module turns into text outside the label formatter.

A real that becomes the text of a picture goes through krv_labelFormat,
krv_labelText or krv_labelStreamed (krvlabeltext.h), which leave out a
number that is not finite or lies beyond the drawing's reach. This check
reads the modules' sources and reports, with file and line:

- a printf-style call (CString::Format, swprintf, ...) whose format holds a
  floating conversion (%f, %g, %e, %a in any form), given in the call or
  held in a variable the call takes;
- a real cast to an integer (static_cast<int>(x), (long)x, int(x)) among
  the arguments of a printf-style call or of the formatter, for a %d, %i,
  %ld or any other integer conversion: the cast of a real beyond what the
  integer holds, or of one that is no number, is undefined, and the
  formatter only sees what the cast made of it;
- the other ways a real becomes text: std::to_string / std::to_wstring of a
  real, stream manipulators of reals (std::fixed, std::scientific,
  std::setprecision), boost::lexical_cast to a text, std::to_chars and the
  C conversions gcvt, ecvt, fcvt.

The files of the formatter and those listed in NO_PICTURE below, which
make no picture, are not read. Output to the command line (acutPrintf) is
no picture either. The modules and the platform are read. The check is a
reading of the text, not of the types: a real handed to std::to_string or
to a cast is known by a declaration of a name it holds as a real in the
same file, by a coordinate member (.x, .y, .z), a literal real or a call
of a function of <cmath>; a real streamed into a string stream without a
manipulator, a format made at run time, or a real member declared only in
a header, is not seen.

Usage: check_label_formats.py ROOT       report and fail on any finding
       check_label_formats.py --self-test plant one of each kind and
                                          expect each to be found
"""
import os
import re
import sys
import tempfile

# The formatter itself.
FORMATTER = {
    'base/dbx/krvlabeltext.cpp',
    'base/dbx/inc/krvlabeltext.h',
    'base/dbx/krvnumeric.cpp',
}

# Files, or functions of a file, that make no picture, each with what it
# writes instead. A function is named without its class; its body is not read.
NO_PICTURE = {
    # Command-line lists and messages.
    'base/dbx/krvostream.cpp': {None: 'the message and command-line stream'},
    'base/dbx/krvresbuf.cpp': {'printElement': 'command-line listing of result buffers'},
    'B/dbx/src/rc_stvardbx_list.cpp': {None: 'command-line list of a variable-length table'},
    'B/dbx/src/nbmeshnum.cpp': {'printInfo': 'command-line list of a placed mesh'},
    'Ombrix/DBX/src/positions.cpp': {'printInfo': 'command-line list of a position',
                                     'formatForSTLI': 'lines of the steel list file'},
    'Ombrix/DBX/src/bardisplay.cpp': {'shortNumber': 'numbers of the defect messages of a realisation'},
    'slabmodel/dbx/src/area/starea.cpp': {'InfoList': 'command-line list of an area'},
    'slabmodel/dbx/src/edge/stedge_entity.cpp': {'InfoList': 'command-line list of an edge'},
    'slabmodel/dbx/src/support/columnsup.cpp': {'InfoList': 'command-line list of a column support'},
    # Export and machine files.
    'B/dbx/src/KRV_CBMStab.cpp': {'strAdd': 'the bar code of bending machines'},
    'Ombrix/DBX/src/feaexport.cpp': {None: 'the export file of the analysis'},
    # Ini and registry values, key-value records.
    'Ombrix/DBX/src/inisettings.cpp': {None: 'ini values'},
    'Ombrix/DBX/src/module.cpp': {None: 'ini and registry values of the module'},
    'base/dbx/krv_regkeys.cpp': {None: 'registry values'},
    'dorvane/dbx/src/springs/beSpringFiling.cpp': {None: 'key-value records of springs'},
    'dorvane/dbx/src/base/beBedding.cpp': {None: 'key-value records of beddings'},
    'dorvane/dbx/src/areaplugins/beAreaDataKeyValue.cpp': {None: 'keys of key-value records'},
    'vurn/dbx/src/assoc_actions/reftoaxis_base.cpp': {None: 'key-value records of an action'},
    'vurn/dbx/src/assoc_actions/reftoaxis_curve.cpp': {None: 'key-value records of an action'},
    'assoc_mgr/dbx/src/krv_assoc_link_action.cpp': {None: 'key-value records of a link action'},
    'zodazav/dbx/elem/loadfiling.cpp': {None: 'key-value records of loads'},
    # Audit and diagnostic messages.
    'Ombrix/DBX/src/carpetaudit.cpp': {None: 'audit messages'},
    'Ombrix/DBX/src/baredits.cpp': {'auditLabelSet': 'audit messages'},
    'Ombrix/DBX/src/definition.cpp': {'audit': 'audit messages'},
    'Ombrix/DBX/src/realisationbars.cpp': {'audit': 'audit messages'},
    'geom/dbx/src/geomUtilsQueries.cpp': {'text': 'diagnostic messages'},
    'quilmar/dbx/src/linear/linear_batch.cpp': {'vectorText': 'diagnostic messages'},
    'zodazav/dbx/ztb/ztb.h': {None: 'messages of the project database\'s exceptions'},
    # The length of a text that is measured, never drawn.
    'B/dbx/src/nbbuemadbx_lengths.cpp': {'stepTextLength': 'measures the text of a step, never drawn'},
    # The platform's files and the printf rules of the host.
    'platform/filer/dxfitem.cpp': {None: 'values of DXF groups'},
    'platform/io/dxfwrite.cpp': {None: 'the groups of a DXF file'},
    'platform/db/dbcurvehelp.cpp': {'dxfDegrees': 'the shortest decimal of an angle a DXF file keeps, read back'},
    'platform/gi/svgnumber.cpp': {None: 'coordinates of an SVG file, each cut at 63 characters'},
    'platform/win/msvcformat.cpp': {None: "the host's printf rules, which CString::Format and the formatter run"},
}

# Formatters of their own that ask krv_labelShows first.
OWN_FORMATTERS = {
    'B/dbx/src/rc_stvardbx.h': {'fixedText': "printf's fixed-point digits of a table cell"},
}

# Functions that hand their format on to the formatter.
FORMATTER_CALLS = {'krv_labelFormat', 'krv_labelText', 'krv_numberLabel', 'valueLabel', 'formatted'}
PRINTF_CALLS = {
    'Format', 'AppendFormat', 'FormatV', 'AppendFormatV', 'FormatMessage', 'swprintf', 'swprintf_s', 'sprintf',
    'sprintf_s', 'snprintf', '_snprintf', '_snwprintf', '_snwprintf_s', '_swprintf', 'vswprintf', 'vsnprintf',
    'vsprintf', 'wsprintf', 'wsprintfW', 'wvsprintfW', 'printf', 'wprintf', 'fprintf', 'fwprintf', '_stprintf',
    '_sntprintf', 'StringCchPrintfW',
}
# The command line and the message stream's format.
COMMAND_LINE_CALLS = {'acutPrintf', 'krvSetFormat'}
SKIP_DIRS = {'build', 'fuzz', 'bench', 'docs', 'scripts', 'samples', 'tests', 'korvalislibs', '.git'}
EXTENSIONS = ('.cpp', '.cc', '.h', '.hpp', '.inl')

FLOAT_CONVERSION = re.compile(r'%[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d*))?(?:hh|h|ll|l|L|q|I64|I32|I)?[fFgGeEaA]')
LITERAL = re.compile(r'(?:L|u8|u|U)?"((?:[^"\\\n]|\\.)*)"')
CALL = re.compile(r'\b([A-Za-z_]\w*)\s*\(')
OTHER_PATHS = [
    (re.compile(r'std::(?:fixed|scientific|setprecision)\b'), 'a stream manipulator of reals'),
    (re.compile(r'lexical_cast\s*<\s*std::w?string\s*>'), 'boost::lexical_cast to a text'),
    (re.compile(r'\bstd::to_chars\s*\('), 'std::to_chars'),
    (re.compile(r'\b_?(?:gcvt|ecvt|fcvt)(?:_s)?\s*\('), 'a C conversion of a real'),
]
TO_STRING = re.compile(r'\bstd::to_w?string\s*\(')
REAL_DECLARATION = r'\b(?:double|float|long\s+double)\s*[&*]?\s*(?:const\s+)?{0}\b'
INTEGER_TYPE = (r'(?:(?:unsigned|signed)\s+)?(?:long\s+long|long|int|short|char)(?:\s+int)?|unsigned|signed'
                r'|(?:std::)?(?:size_t|ptrdiff_t|u?int(?:8|16|32|64)_t)|Adesk::U?Int(?:8|16|32|64)|__int64'
                r'|DWORD|UINT|LONG|ULONG')
# static_cast<int>(x), (int)x or (int)(x), int(x).
INTEGER_CASTS = [
    re.compile(r'\bstatic_cast\s*<\s*(?:const\s+)?(?:%s)\s*>\s*(?=\()' % INTEGER_TYPE),
    re.compile(r'(?<![\w)\]])\(\s*(?:%s)\s*\)\s*(?=[\w(])' % INTEGER_TYPE),
    re.compile(r'(?<![\w:.>])(?:long|int|short|unsigned)\s*(?=\()'),
]
LITERAL_REAL = re.compile(r'(?<![\w.])(?:\d+\.\d*|\.\d+|\d+[eE][-+]?\d+)')
COORDINATE = re.compile(r'(?:\.|->)\s*(?:x|y|z)\b(?!\s*\()')
MATH_CALL = re.compile(r'\b(?:std::)?(?:floor|ceil|round|trunc|rint|nearbyint|fabs|sqrt|cbrt|pow|exp|log|log10|'
                       r'log2|fmod|remainder|hypot|sin|cos|tan|asin|acos|atan2?|fmin|fmax)\s*\(')
# A name that is no call, no scope and no template.
NAME = re.compile(r'(?<![\w.>:])([A-Za-z_]\w*)\b(?!\s*(?:\(|::|<))')


def without_comments(text):
    """The text with its comments blanked, lines and literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in '"\'':
            j = i + 1
            while j < n and text[j] not in (text[i], '\n'):
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
            continue
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r'[^\n]', ' ', text[i:j]))
        i = j
    return ''.join(out)


def arguments(code, open_at):
    """The text between the parenthesis at open_at and its match."""
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == '(':
            depth += 1
        elif code[i] == ')':
            depth -= 1
            if depth == 0:
                return code[open_at + 1:i]
    return code[open_at + 1:]


def enclosing_call(code, at):
    """The function whose call holds position at, or None outside a call;
    with the start of the statement that holds it."""
    depth = 0
    for i in range(at - 1, -1, -1):
        c = code[i]
        if c == ')':
            depth += 1
        elif c == '(':
            if depth == 0:
                m = re.search(r'([A-Za-z_]\w*)\s*$', code[:i])
                return (m.group(1) if m else ''), i
            depth -= 1
        elif c in ';{}' and depth == 0:
            return None, i + 1
    return None, 0


def function_lines(code, name):
    """The first and last lines of each body of the functions called name."""
    spans = []
    for m in re.finditer(r'\b%s\s*\(' % re.escape(name), code):
        close = m.end() - 1 + len(arguments(code, m.end() - 1)) + 1
        after = re.match(r'\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{', code[close + 1:])
        if not after:
            continue
        start = close + 1 + after.end() - 1
        depth = 0
        for i in range(start, len(code)):
            depth += {'{': 1, '}': -1}.get(code[i], 0)
            if depth == 0:
                spans.append((line_of(code, m.start()), line_of(code, i)))
                break
    return spans


def line_of(code, at):
    return code.count('\n', 0, at) + 1


def operand(text, at):
    """The operand of a cast that ends at position at of text: a
    parenthesised expression, or a name with its members and subscripts."""
    if text[at:at + 1] == '(':
        return arguments(text, at)
    m = re.match(r'[A-Za-z_]\w*(?:\s*(?:\.|->)\s*[A-Za-z_]\w*|\s*\[[^\]]*\])*', text[at:])
    return m.group(0) if m else ''


def is_real(expr, code):
    """Whether the text of an expression of code reads as a real."""
    if LITERAL_REAL.search(expr) or COORDINATE.search(expr) or MATH_CALL.search(expr):
        return True
    names = [m.group(1) for m in NAME.finditer(expr)]
    return any(re.search(REAL_DECLARATION.format(re.escape(n)), code) for n in names)


def casts_of_reals(code, args):
    """The positions in args of the casts of reals to integers."""
    at = []
    for pattern in INTEGER_CASTS:
        for m in pattern.finditer(args):
            if is_real(operand(args, m.end()), code):
                at.append(m.start())
    return at


def own_arguments(args):
    """The arguments with those of the formatting calls among them blanked:
    each such call is read on its own."""
    out = list(args)
    for m in CALL.finditer(args):
        if m.group(1) in PRINTF_CALLS or m.group(1) in FORMATTER_CALLS:
            inner = arguments(args, m.end() - 1)
            for i in range(m.end(), m.end() + len(inner)):
                if out[i] != '\n':
                    out[i] = ' '
    return ''.join(out)


def findings(code):
    found = []
    held = set()
    for m in LITERAL.finditer(code):
        if not FLOAT_CONVERSION.search(m.group(1)):
            continue
        name, start = enclosing_call(code, m.start())
        if name in FORMATTER_CALLS or name in COMMAND_LINE_CALLS:
            continue
        if name in PRINTF_CALLS:
            found.append((line_of(code, m.start()), '%s with a floating conversion' % name))
            continue
        # A format held in a variable: found where a printf-style call takes it.
        before = code[start:m.start()]
        holder = re.findall(r'([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*\+?=', before)
        if holder:
            held.add(holder[-1])
        elif name is not None:
            found.append((line_of(code, m.start()), 'a floating conversion handed to %s' % (name or 'a call')))
    for m in CALL.finditer(code):
        if m.group(1) in PRINTF_CALLS or m.group(1) in FORMATTER_CALLS:
            for at in casts_of_reals(code, own_arguments(arguments(code, m.end() - 1))):
                found.append((line_of(code, m.end() + at), 'a real cast to an integer in %s' % m.group(1)))
        if m.group(1) not in PRINTF_CALLS:
            continue
        args = arguments(code, m.end() - 1)
        for name in held:
            if re.search(r'\b%s\b' % re.escape(name), args):
                found.append((line_of(code, m.start()), '%s with the floating conversion of %s' % (m.group(1), name)))
    for pattern, what in OTHER_PATHS:
        for m in pattern.finditer(code):
            found.append((line_of(code, m.start()), what))
    for m in TO_STRING.finditer(code):
        arg = arguments(code, m.end() - 1).strip()
        simple = re.fullmatch(r'[A-Za-z_][\w.]*(?:->[\w.]+)*', arg)
        real = re.search(r'\.(?:x|y|z)\b|\d\.\d*|\d[eE][-+]?\d', arg) is not None
        if simple and not real:
            last = re.split(r'\.|->', arg)[-1]
            real = re.search(REAL_DECLARATION.format(re.escape(last)), code) is not None
        if real:
            found.append((line_of(code, m.start()), 'std::to_string of a real'))
    return sorted(set(found))


def check(root):
    count = 0
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for name in sorted(files):
            if not name.endswith(EXTENSIONS):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, '/')
            kept = dict(NO_PICTURE.get(relative, {}), **OWN_FORMATTERS.get(relative, {}))
            if relative in FORMATTER or None in kept:
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                code = without_comments(f.read())
            spans = [span for function in kept for span in function_lines(code, function)]
            for line, what in findings(code):
                if any(first <= line <= last for first, last in spans):
                    continue
                print('%s:%d: %s outside the label formatter' % (relative, line, what))
                count += 1
    return count


PLANTED = {
    'format.cpp': 'void f(CString& t, double v) { t.Format(L"%6.2f m", v); }\n',
    'held.cpp': 'void f(wchar_t* b, double v) { const wchar_t* fmt = L"%g"; swprintf(b, 9, fmt, v); }\n',
    'tostring.cpp': 'std::wstring f(double length) { return std::to_wstring(length); }\n',
    'stream.cpp': 'void f(std::wostream& s, double v) { s << std::setprecision(3) << v; }\n',
    'cast.cpp': 'void f(CString& t, double spacing) { t.Format(L"%d", static_cast<int>(spacing)); }\n',
    'ccast.cpp': 'void f(CString& t, const AcGePoint3d& p) { t.Format(L"%ld;", (long)p.x); }\n',
    'castlabel.cpp': 'void f(CString& t, double n) { krv_labelFormat(t, L"%i*", int(n * 2)); }\n',
    'castmath.cpp': 'void f(wchar_t* b, float v) { swprintf(b, 9, L"%u", static_cast<unsigned>(std::floor(v))); }\n',
}
KEPT = {
    'label.cpp': 'CString f(double v) { return krv_labelText(L"%.2f", v); }\n'
                 'void g(CString& t, int n) { t.Format(L"%d of %s", n, L"all"); }\n'
                 '// t.Format(L"%f", v) in a comment\n',
    'count.cpp': 'std::wstring f(int count) { return std::to_wstring(count); }\n',
    'intcast.cpp': 'void f(CString& t, const std::vector<int>& v, double size) '
                   '{ t.Format(L"%d*", static_cast<int>(v.size() - 1)); }\n'
                   'void g(CString& t, long n) { t.Format(L"%d", (int)n); t.Format(L"%d", int(n)); }\n'
                   'int h(double x) { return static_cast<int>(x); }\n'
                   'void k(double x) { acutPrintf(L"%d", static_cast<int>(x)); }\n',
}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for name, text in list(PLANTED.items()) + list(KEPT.items()):
            with open(os.path.join(root, name), 'w') as f:
                f.write(text)
        failed = False
        for name, text in PLANTED.items():
            if not findings(without_comments(text)):
                print('planted %s not found' % name)
                failed = True
        for name, text in KEPT.items():
            for line, what in findings(without_comments(text)):
                print('%s:%d: %s found where the formatter is used' % (name, line, what))
                failed = True
        if check(root) != len(PLANTED):
            print('the tree of planted files did not fail once for each')
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    if len(sys.argv) == 2 and sys.argv[1] == '--self-test':
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(1 if check(sys.argv[1]) else 0)
