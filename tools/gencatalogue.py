#!/usr/bin/env python3
"""Writes src/lcl/generated/catalogue_gen.cpp, the class catalogue, from the facts in
src/lcl/data/ (classes.json and identmaps.json read off the real LCL, extra_classes.json for
the classes it lacks).

Usage: python3 tools/gencatalogue.py [--output FILE]

Standard library only. The output is committed; the build never runs this script.
"""
import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, 'src', 'lcl', 'data')
OUTPUT = os.path.join(ROOT, 'src', 'lcl', 'generated', 'catalogue_gen.cpp')

# Units of the classes that are only ever named as ancestors (the dump has no entry for them).
ANCESTOR_UNITS = {
    'TObject': 'System', 'TPersistent': 'Classes', 'TComponent': 'Classes',
    'TCollection': 'Classes', 'TCollectionItem': 'Classes', 'TOwnedCollection': 'Classes',
    'TBasicAction': 'Classes', 'TLCLComponent': 'LCLClasses',
    'TControl': 'Controls', 'TWinControl': 'Controls', 'TGraphicControl': 'Controls',
    'TCustomControl': 'Controls', 'TDragImageList': 'Controls', 'TCustomImageList': 'ImgList',
    'TFPCustomFont': 'FPCanvas', 'TFPCanvasHelper': 'FPCanvas', 'TFPCustomBrush': 'FPCanvas',
    'TFPCustomPen': 'FPCanvas',
    'TGraphic': 'Graphics', 'TRasterImage': 'Graphics', 'TCustomBitmap': 'Graphics',
    'TFPImageBitmap': 'Graphics', 'TCustomIcon': 'Graphics', 'TPortableNetworkGraphic': 'Graphics',
    'TMenu': 'Menus', 'TCustomActionList': 'ActnList', 'TContainedAction': 'ActnList',
    'TCustomAction': 'ActnList',
    'TButtonControl': 'StdCtrls', 'TCustomButton': 'StdCtrls', 'TCustomLabel': 'StdCtrls',
    'TCustomEdit': 'StdCtrls', 'TCustomMemo': 'StdCtrls', 'TCustomMemoStrings': 'StdCtrls',
    'TCustomCheckBox': 'StdCtrls', 'TCustomListBox': 'StdCtrls', 'TCustomComboBox': 'StdCtrls',
    'TCustomScrollBar': 'StdCtrls', 'TCustomGroupBox': 'StdCtrls',
    'TCustomStaticText': 'StdCtrls',
    'TCustomPanel': 'ExtCtrls', 'TCustomRadioGroup': 'ExtCtrls', 'TCustomCheckGroup': 'ExtCtrls',
    'TCustomImage': 'ExtCtrls', 'TCustomLabeledEdit': 'ExtCtrls', 'TCustomSplitter': 'ExtCtrls',
    'TCustomTrayIcon': 'ExtCtrls', 'TCustomControlBar': 'ExtCtrls',
    'TCustomFlowPanel': 'ExtCtrls',
    'TCustomBitBtn': 'Buttons', 'TCustomSpeedButton': 'Buttons',
    'TCustomMaskEdit': 'MaskEdit', 'TCustomCheckListBox': 'CheckLst',
    'TScrollingWinControl': 'Forms', 'TCustomForm': 'Forms', 'TCustomDesignControl': 'Forms',
    'TCustomFrame': 'Forms',
    'TCustomGrid': 'Grids', 'TCustomDrawGrid': 'Grids', 'TCustomStringGrid': 'Grids',
    'TCustomColorBox': 'ColorBox', 'TCustomColorListBox': 'ColorBox',
    'TCustomTrackBar': 'ComCtrls', 'TCustomProgressBar': 'ComCtrls',
    'TCustomTreeView': 'ComCtrls', 'TCustomListView': 'ComCtrls', 'TToolWindow': 'ComCtrls',
    'TCustomCoolBar': 'ComCtrls', 'TCustomUpDown': 'ComCtrls', 'TCustomTabControl': 'ComCtrls',
    'TCustomHeaderControl': 'ComCtrls', 'TCustomPage': 'ComCtrls',
    'TCustomDateTimePicker': 'DateTimePicker',
    'TCommonDialog': 'Dialogs', 'TFileDialog': 'Dialogs', 'TCustomTaskDialog': 'Dialogs',
    'TTaskDialogBaseButtonItem': 'Dialogs', 'TCustomPrinterSetupDialog': 'Dialogs',
    'TCustomPrintDialog': 'Dialogs', 'TPreviewFileDialog': 'ExtDlgs',
    'TCustomTimer': 'CustomTimer', 'TCustomSpinEdit': 'Spin', 'TCustomFloatSpinEdit': 'Spin',
    'TCustomComboBoxEx': 'ComboEx', 'TListControlItems': 'ComboEx',
    'TListControlItem': 'ComboEx', 'TCustomCheckCombo': 'ComboEx',
    'TCustomEditButton': 'EditBtn', 'TCustomAbstractGroupedEdit': 'GroupedEdit',
    'TCustomCalendar': 'Calendar', 'TCustomSpinEditEx': 'SpinEx',
    'TSpinEditExBase<System.Int64>': 'SpinEx',
    'TRichMemo': 'RichMemo', 'TCustomRichMemo': 'RichMemo', 'TATGauge': 'ATGauge',
}

# Ancestor-only classes that are still made on their own (a stream may name them, or the
# LCL creates them as property values): everything else named only as an ancestor is abstract.
INSTANTIABLE_ANCESTORS = {
    'TComponent', 'TCollection', 'TCollectionItem', 'TOwnedCollection', 'TDragImageList',
    'TPortableNetworkGraphic', 'TRichMemo', 'TATGauge',
}

STORED_SPECS = {'true': 'ssTrue', 'false': 'ssFalse', 'field': 'ssField', 'method': 'ssMethod',
                'virtual_method': 'ssVirtualMethod'}
ORD_TYPES = ['otSByte', 'otUByte', 'otSWord', 'otUWord', 'otSLong', 'otULong', 'otSQWord',
             'otUQWord']
FLOAT_TYPES = ['ftSingle', 'ftDouble', 'ftExtended', 'ftComp', 'ftCurr']
KINDS = ['tkUnknown', 'tkInteger', 'tkChar', 'tkEnumeration', 'tkFloat', 'tkSet', 'tkMethod',
         'tkSString', 'tkLString', 'tkAString', 'tkWString', 'tkVariant', 'tkArray', 'tkRecord',
         'tkInterface', 'tkClass', 'tkObject', 'tkWChar', 'tkBool', 'tkInt64', 'tkQWord',
         'tkDynArray', 'tkInterfaceRaw', 'tkProcVar', 'tkUString', 'tkUChar', 'tkHelper',
         'tkFile', 'tkClassRef', 'tkPointer']
ORDINAL_KINDS = {'tkInteger', 'tkChar', 'tkEnumeration', 'tkBool', 'tkInt64', 'tkSet', 'tkWChar'}
INT64_MIN = -(1 << 63)


class GenError(Exception):
    pass


def fail(msg):
    raise GenError(msg)


# { C++ spelling }

def cstr(s):
    out = ['"']
    for b in s.encode('utf-8'):
        c = chr(b)
        if c in '"\\':
            out.append('\\' + c)
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append('\\%03o' % b)  # octal escapes never swallow a following digit
    out.append('"sv')  # a literal's length is known: constant initialization, no strlen
    return ''.join(out)


def cint(v):
    if isinstance(v, bool) or not isinstance(v, int):
        fail('not an integer: %r' % (v,))
    if v == INT64_MIN:
        return 'kInt64Min'
    if not INT64_MIN < v < (1 << 63):
        fail('integer out of range: %r' % v)
    return str(v)


def cfloat(v):
    r = repr(float(v))
    if 'inf' in r or 'nan' in r:
        fail('float not finite: %r' % v)
    if 'e' not in r and '.' not in r:
        r += '.0'
    return r  # a double literal: the value is the LCL's double, exactly


def ident(name):
    s = re.sub(r'[^0-9A-Za-z]', '_', name)
    return 'ty' + s


# { reading }

def load(data_dir):
    with open(os.path.join(data_dir, 'classes.json'), encoding='utf-8') as f:
        lcl = json.load(f)
    with open(os.path.join(data_dir, 'extra_classes.json'), encoding='utf-8') as f:
        extra = json.load(f)
    with open(os.path.join(data_dir, 'identmaps.json'), encoding='utf-8') as f:
        identmaps = json.load(f)
    extra = extra['classes'] if isinstance(extra, dict) else extra
    return lcl + extra, identmaps


class Catalogue:
    def __init__(self, entries, identmaps):
        self.entries = entries
        self.identmaps = {m['type']: m for m in identmaps}
        self.classes = []       # dicts with the fields of TClassInfo
        self.types = {}         # type key -> dict
        self.type_order = []
        self.build_classes()
        self.build_types()

    # Classes: every entry, then every class named only as an ancestor.
    def build_classes(self):
        by_name = {}
        parents = {}

        def note_parent(name, parent, where):
            if name in parents and parents[name] != parent:
                fail('%s: parent of %s is %s here but %s elsewhere'
                     % (where, name, parent, parents[name]))
            parents[name] = parent

        for e in self.entries:
            name = e['name']
            if name in by_name:
                fail('class %s listed twice' % name)
            by_name[name] = e
            chain = [name] + e['ancestors']
            if chain[-1] != 'TObject':
                fail('%s: ancestors do not end in TObject' % name)
            for i in range(len(chain) - 1):
                note_parent(chain[i], chain[i + 1], name)
            note_parent('TObject', '', name)
        only_ancestors = []
        for e in self.entries:
            for a in e['ancestors']:
                if a not in by_name and a not in only_ancestors:
                    only_ancestors.append(a)

        def chain_of(name):
            out = []
            while name:
                out.append(name)
                name = parents[name]
            return out

        flag_roots = [('is_component', 'TComponent'), ('is_control', 'TControl'),
                      ('is_wincontrol', 'TWinControl'), ('is_collection', 'TCollection'),
                      ('is_collection_item', 'TCollectionItem')]
        for e in self.entries:
            chain = chain_of(e['name'])
            for field, root in flag_roots:
                if bool(e[field]) != (root in chain):
                    fail('%s: %s disagrees with its ancestors' % (e['name'], field))
            self.classes.append({'entry': e, 'name': e['name'], 'unit': e['unit'],
                                 'parent': parents[e['name']], 'abstract': False, 'chain': chain})
        for name in only_ancestors:
            if name not in ANCESTOR_UNITS:
                fail('no unit known for ancestor class %s (add it to ANCESTOR_UNITS)' % name)
            self.classes.append({'entry': None, 'name': name, 'unit': ANCESTOR_UNITS[name],
                                 'parent': parents[name],
                                 'abstract': name not in INSTANTIABLE_ANCESTORS,
                                 'chain': chain_of(name)})
        self.index = {}
        for i, c in enumerate(self.classes):
            if c['name'].lower() in self.index:
                fail('class names %s differ only in case' % c['name'])
            self.index[c['name'].lower()] = i
        for c in self.classes:
            e = c['entry']
            if e and e.get('item_class') and e['item_class'].lower() not in self.index:
                fail('%s: item class %s unknown' % (c['name'], e['item_class']))

    # Types: one per type name, with the same facts wherever the name is used.
    def add_type(self, key, data, where):
        old = self.types.get(key)
        if old is None:
            self.types[key] = data
            self.type_order.append(key)
        elif old != data:
            diff = sorted(k for k in set(old) | set(data) if old.get(k) != data.get(k))
            fail('type %s differs between uses (%s; fields %s)' % (key, where, ', '.join(diff)))

    def build_types(self):
        pending_elements = []
        for c in self.classes:
            e = c['entry']
            if not e:
                continue
            for p in e['properties']:
                where = '%s.%s' % (c['name'], p['name'])
                self.add_type(p['type'], self.type_data(p, where), where)
                if p['kind'] == 'tkSet':
                    pending_elements.append((p, where))
        # Set elements that no property uses directly get an enumeration of their own; an
        # anonymous element type is keyed by its set.
        for p, where in pending_elements:
            key = self.element_key(p)
            data = {'kind': 'tkEnumeration', 'name': p['element_type'], 'ord_type': 'otULong',
                    'min': 0, 'max': len(p['values']) - 1, 'values': list(p['values'])}
            if p['element_kind'] != 'tkEnumeration':
                fail('%s: set of %s' % (where, p['element_kind']))
            if key in self.types:
                old = self.types[key]
                if old['kind'] != 'tkEnumeration' or old['values'] != data['values']:
                    fail('%s: element type %s differs from its own uses' % (where, key))
            else:
                self.add_type(key, data, where)
        for key in self.type_order:
            t = self.types[key]
            if t.get('base'):
                base = self.types.get(t['base'])
                if not base or base['kind'] != 'tkEnumeration' or base.get('base'):
                    fail('type %s: base type %s is not a plain enumeration' % (key, t['base']))
                names = base['values']
                lo = names.index(t['values'][0]) if t['values'][0] in names else -1
                if lo < 0 or names[lo:lo + len(t['values'])] != t['values']:
                    fail('type %s: names are no range of %s' % (key, t['base']))
                t['min'], t['max'] = lo, lo + len(t['values']) - 1
            if t['kind'] == 'tkClass':
                if t['class'].lower() not in self.index:
                    fail('type %s: class %s unknown' % (key, t['class']))
                c = self.classes[self.index[t['class'].lower()]]
                if (c['unit'], 'TComponent' in c['chain']) != (t['class_unit'],
                                                               t['class_is_component']):
                    fail('type %s: unit or component flag disagrees with class %s'
                         % (key, c['name']))

    @staticmethod
    def element_key(p):
        return p['element_type'] or p['type'] + '$Element'

    def type_data(self, p, where):
        kind = p['kind']
        if kind not in KINDS:
            fail('%s: unknown kind %s' % (where, kind))
        t = {'kind': kind, 'name': p['type']}
        if kind in ('tkInteger', 'tkChar', 'tkInt64', 'tkWChar'):
            t.update(ord_type=p.get('ord_type', 'otSQWord' if kind == 'tkInt64' else None),
                     min=p['min'], max=p['max'])
            if kind != 'tkInt64' and t['ord_type'] not in ORD_TYPES:
                fail('%s: bad ord_type' % where)
            if p.get('ident_map'):
                if p['type'] not in self.identmaps:
                    fail('%s: no identifier table for %s' % (where, p['type']))
                t['ident_map'] = p['type']
        elif kind in ('tkEnumeration', 'tkBool'):
            if p['ord_type'] not in ORD_TYPES:
                fail('%s: bad ord_type' % where)
            t.update(ord_type=p['ord_type'], values=list(p['values']),
                     min=0, max=len(p['values']) - 1, base=p.get('base_type'))
        elif kind == 'tkSet':
            t.update(element=self.element_key(p), values=list(p['values']))
            if len(p['values']) > 32:
                fail('%s: set wider than 32 elements' % where)
        elif kind == 'tkFloat':
            if p['float_type'] not in FLOAT_TYPES:
                fail('%s: bad float_type' % where)
            t['float_type'] = p['float_type']
        elif kind == 'tkClass':
            t.update({'class': p['class'], 'class_unit': p['class_unit'],
                      'class_is_component': p['class_is_component']})
        elif kind == 'tkMethod':
            m = p['method']
            if m['method_type'] != p['type']:
                fail('%s: method type %s under type name %s' % (where, m['method_type'], p['type']))
            if m['method_kind'] not in ('mkProcedure', 'mkFunction'):
                fail('%s: bad method kind' % where)
            params = [(a['flags'], a['name'], a['type']) for a in m['params']]
            if not params or params[0] != (640, '$self', 'Pointer'):
                fail('%s: method without the hidden $self first' % where)
            t.update(method_kind=m['method_kind'], params=params, result=m['result'] or '')
        elif kind != 'tkAString':
            fail('%s: kind %s not handled' % (where, kind))
        return t


# { writing }

class Pool:
    """A flat array of items; runs of equal items are shared."""

    def __init__(self):
        self.items = []
        self.runs = {}

    def add(self, run):
        run = tuple(run)
        if not run:
            return None
        if run not in self.runs:
            self.runs[run] = len(self.items)
            self.items.extend(run)
        return self.runs[run]


def generate(cat):
    names = Pool()
    params = Pool()
    defined = Pool()
    out = []
    w = out.append

    w('// Generated by tools/gencatalogue.py from src/lcl/data/*.json: do not edit by hand.')
    w('// Every class the designer knows: property tables in stream order, their types and')
    w('// defaults, as the LCL publishes them.')
    w('// clang-format off')
    w('#include <cstdint>')
    w('#include <limits>')
    w('')
    w('#include "../catalogue.h"')
    w('')
    w('namespace lcl {')
    w('namespace {')
    w('')
    w('using namespace std::string_view_literals;')
    w('constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();')
    w('extern TClassInfo Classes[%d];' % len(cat.classes))
    w('')

    # Identifier tables.
    maps = [m for m in sorted(cat.identmaps) if any(
        cat.types[k].get('ident_map') == m for k in cat.type_order)]
    map_index = {}
    w('constinit const TIdentMapEntry IdentEntries[] = {')
    pos = 0
    spans = []
    for m in maps:
        w('    // %s' % m)
        entries = cat.identmaps[m]['entries']
        for e in entries:
            accepted = e['value'] is not None
            value = e['value'] if accepted else 0
            written = accepted and e['written_as'] == e['name']
            w('    {%s, %s, %s, %s},' % (cstr(e['name']), cint(value), 'true' if accepted else 'false',
                                       'true' if written else 'false'))
        spans.append((m, pos, len(entries)))
        pos += len(entries)
    w('};')
    w('constinit const TIdentMap IdentMaps[] = {')
    for i, (m, start, count) in enumerate(spans):
        map_index[m] = i
        w('    {%s, {IdentEntries + %d, %d}},' % (cstr(m), start, count))
    w('};')
    w('')

    # Types.
    type_index = {k: i for i, k in enumerate(cat.type_order)}
    type_lines = []
    for k in cat.type_order:
        t = cat.types[k]
        f = ['.Kind = TTypeKind::%s' % t['kind'], '.Name = %s' % cstr(t['name'])]
        if t['kind'] in ORDINAL_KINDS - {'tkSet'}:
            if t.get('ord_type') and t['ord_type'] != 'otSLong':
                f.append('.OrdType = TOrdType::%s' % t['ord_type'])
            if t['min']:
                f.append('.MinValue = %s' % cint(t['min']))
            if t['max']:
                f.append('.MaxValue = %s' % cint(t['max']))
        if t['kind'] in ('tkEnumeration', 'tkBool'):
            f.append('.Names = {Names + %d, %d}' % (names.add(t['values']), len(t['values'])))
            if t.get('base'):
                f.append('.BaseType = &Types[%d]' % type_index[t['base']])
        if t['kind'] == 'tkSet':
            f.append('.CompType = &Types[%d]' % type_index[t['element']])
        if t.get('ident_map'):
            f.append('.IdentMap = &IdentMaps[%d]' % map_index[t['ident_map']])
        if t['kind'] == 'tkFloat' and t['float_type'] != 'ftDouble':
            f.append('.FloatType = TFloatType::%s' % t['float_type'])
        if t['kind'] == 'tkClass':
            f.append('.ClassType = &Classes[%d]' % cat.index[t['class'].lower()])
        if t['kind'] == 'tkMethod':
            if t['method_kind'] != 'mkProcedure':
                f.append('.MethodKind = TMethodKind::%s' % t['method_kind'])
            f.append('.Params = {Params + %d, %d}' % (params.add(t['params']), len(t['params'])))
            if t['result']:
                f.append('.ResultType = %s' % cstr(t['result']))
        type_lines.append('    {%s},  // %d' % (', '.join(f), type_index[k]))
    idents = {}
    for k in cat.type_order:
        if idents.setdefault(ident(k), k) != k:
            fail('types %s and %s get one C++ name' % (k, idents[ident(k)]))

    # Properties, class by class.
    prop_lines = []
    class_props = []
    count = 0
    for c in cat.classes:
        e = c['entry']
        props = e['properties'] if e else []
        class_props.append((count, len(props)))
        if props:
            prop_lines.append('    // %s' % c['name'])
        for p in props:
            prop_lines.append('    {%s},' % ', '.join(prop_fields(p, type_index)))
        count += len(props)

    # Classes.
    class_lines = []
    for i, c in enumerate(cat.classes):
        e = c['entry'] or {}
        f = ['.Name = %s' % cstr(c['name'])]
        if c['unit']:
            f.append('.UnitName = %s' % cstr(c['unit']))
        if c['parent']:
            f.append('.ParentName = %s' % cstr(c['parent']))
        start, n = class_props[i]
        if n:
            f.append('.Props = {Props + %d, %d}' % (start, n))
        dp = [(d['name'], bool(d['binary'])) for d in e.get('defined_properties') or []]
        if dp:
            f.append('.DefinedProps = {DefinedProps + %d, %d}' % (defined.add(dp), len(dp)))
        if e.get('item_class'):
            f.append('.ItemClassName = %s' % cstr(e['item_class']))
        cs = e.get('control_style') or []
        if cs:
            f.append('.ControlStyle = {Names + %d, %d}' % (names.add(cs), len(cs)))
        size = (e.get('size') or {}).get('class_default')
        if size:
            f.append('.DefaultWidth = %s, .DefaultHeight = %s' % (cint(size[0]), cint(size[1])))
        comp = e.get('component_style') or []
        if comp:
            f.append('.ComponentStyle = {Names + %d, %d}' % (names.add(comp), len(comp)))
        chain = c['chain']
        for field, root in [('IsComponent', 'TComponent'), ('IsControl', 'TControl'),
                            ('IsWinControl', 'TWinControl'), ('IsCollection', 'TCollection'),
                            ('IsCollectionItem', 'TCollectionItem')]:
            if root in chain:
                f.append('.%s = true' % field)
        if c['abstract']:
            f.append('.Abstract = true')
        class_lines.append('    {%s},  // %d' % (', '.join(f), i))

    w('constinit const std::string_view Names[] = {')
    w(wrap([cstr(s) for s in names.items]))
    w('};')
    w('')
    if params.items:
        w('constinit const TParamInfo Params[] = {')
        for flags, name, tname in params.items:
            w('    {%d, %s, %s},' % (flags, cstr(name), cstr(tname)))
        w('};')
        w('')
    if defined.items:
        w('constinit const TDefinedPropInfo DefinedProps[] = {')
        w(wrap(['{%s, %s}' % (cstr(n), 'true' if b else 'false') for n, b in defined.items]))
        w('};')
        w('')
    w('constinit const TTypeInfo Types[%d] = {' % len(cat.type_order))
    out.extend(type_lines)
    w('};')
    w('')
    for k in cat.type_order:
        w('constexpr const TTypeInfo* %s = &Types[%d];' % (ident(k), type_index[k]))
    w('')
    w('constinit TPropInfo Props[] = {')
    out.extend(prop_lines)
    w('};')
    w('')
    w('constinit TClassInfo Classes[%d] = {' % len(cat.classes))
    out.extend(class_lines)
    w('};')
    w('')
    w('}  // namespace')
    w('')
    w('std::span<TClassInfo> GeneratedClassInfos() { return Classes; }')
    w('')
    w('}  // namespace lcl')
    w('// clang-format on')
    stats = {'classes': len(cat.classes), 'types': len(cat.type_order), 'properties': count,
             'abstract': sum(1 for c in cat.classes if c['abstract'])}
    return '\n'.join(out) + '\n', stats


def prop_fields(p, type_index):
    kind = p['kind']
    f = ['.Name = %s' % cstr(p['name']), '.PropType = %s' % ident(p['type'])]
    default = p.get('default', 'nodefault')
    if kind in ORDINAL_KINDS or kind == 'tkFloat':
        if default != 'nodefault':
            f.append('.Default = %s' % cint(default))
    if 'index' in p:
        f.append('.Index = %s' % cint(p['index']))
    spec = STORED_SPECS.get(p['stored_spec'])
    if not spec:
        fail('%s: bad stored_spec' % p['name'])
    if spec != 'ssTrue':
        f.append('.StoredSpec = TStoredSpec::%s' % spec)
    if not p['readable']:
        f.append('.Readable = false')
    if not p['writable']:
        f.append('.Writable = false')
    if not p.get('stored', True):
        f.append('.StoredOnFresh = false')
    v = p.get('value')
    init = None
    if v is not None:
        if kind in ORDINAL_KINDS:
            init = '.Ord = %s' % cint(v) if v else None
        elif kind == 'tkFloat':
            init = '.Float = %s' % cfloat(v) if v else None
        elif kind == 'tkAString':
            if not isinstance(v, str):
                fail('%s: string value expected' % p['name'])
            init = '.Str = %s' % cstr(v) if v else None
    if init:
        f.append('.Initial = {%s}' % init)
    return f


def wrap(items, width=100, indent='    '):
    lines, cur = [], indent
    for it in items:
        piece = it + ','
        if len(cur) + len(piece) + 1 > width and cur.strip():
            lines.append(cur.rstrip())
            cur = indent
        cur += piece + ' '
    if cur.strip():
        lines.append(cur.rstrip())
    return '\n'.join(lines)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--output', default=OUTPUT)
    ap.add_argument('--data', default=DATA)
    args = ap.parse_args(argv)
    try:
        cat = Catalogue(*load(args.data))
        text, stats = generate(cat)
    except GenError as e:
        print('gencatalogue: %s' % e, file=sys.stderr)
        return 1
    old = None
    if os.path.exists(args.output):
        with open(args.output, encoding='utf-8') as f:
            old = f.read()
    if old != text:
        with open(args.output, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
    print('%s: %d classes (%d abstract), %d types, %d properties%s'
          % (os.path.relpath(args.output), stats['classes'], stats['abstract'], stats['types'],
             stats['properties'], '' if old != text else ' (unchanged)'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
