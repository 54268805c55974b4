#!/usr/bin/env python3
"""Draws the program's own icons into resources/icons/ as SVG files.

One style for all of them, on a 32 x 32 grid: flat colours of middle
brightness with a darker outline of the same hue, so that they stand out on
light and on dark window backgrounds alike; white symbols inside round
badges (event types, report emblems); white paper with a grey outline for
documents and reports. Strokes are at least 2.5 units wide, so that the
symbols stay readable at 16 pixels.

Run it from the project root after changing a drawing; the SVG files are
kept in the tree.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'icons')


def darker(colour, f=0.68):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return '#%02x%02x%02x' % (int(r * f), int(g * f), int(b * f))


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + body.strip('\n') + '\n</svg>\n')


def stroke(width=3.0):
    return (f'fill="none" stroke="#ffffff" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"')


W = stroke()
WF = 'fill="#ffffff"'

# White symbols drawn inside a badge of 32 x 32 units, centred on (16, 16).
GLYPHS = {
    'asterisk': f'<path d="M16 7.5 V24.5 M8.6 11.75 L23.4 20.25 M8.6 20.25 L23.4 11.75" {W}/>',
    'tilde': f'<path d="M7.5 18 C9.5 12 13 12 16 16 S22.5 20 24.5 14" {W}/>',
    'heart': f'<path d="M16 24.5 C10 20 7.5 16.5 7.5 13.2 C7.5 10.4 9.6 8.5 12 8.5 C13.8 8.5 15.2 9.6 16 11.2 '
             f'C16.8 9.6 18.2 8.5 20 8.5 C22.4 8.5 24.5 10.4 24.5 13.2 C24.5 16.5 22 20 16 24.5 Z" {WF}/>',
    'candle': f'<rect x="12.5" y="14" width="7" height="11" rx="1" {WF}/>'
              f'<path d="M16 6.5 C18.2 9 18.2 11.2 16 12.2 C13.8 11.2 13.8 9 16 6.5 Z" {WF}/>',
    'ring': f'<circle cx="16" cy="18" r="6" {W}/><path d="M13 9.5 L16 6.5 L19 9.5 L16 12 Z" {WF}/>',
    'bell': f'<path d="M16 7 C11.5 7 10.5 11 10.5 14.5 V19 L8 22.5 H24 L21.5 19 V14.5 C21.5 11 20.5 7 16 7 Z" {WF}/>'
            f'<circle cx="16" cy="24.8" r="2.2" {WF}/>',
    'rings': '<circle cx="12.3" cy="16" r="5.6" fill="none" stroke="#ffffff" stroke-width="2.6"/>'
             '<circle cx="19.7" cy="16" r="5.6" fill="none" stroke="#ffffff" stroke-width="2.6"/>',
    'brokenrings': '<circle cx="10.8" cy="16" r="4.6" fill="none" stroke="#ffffff" stroke-width="2.6"/>'
                   '<circle cx="21.2" cy="16" r="4.6" fill="none" stroke="#ffffff" stroke-width="2.6"/>'
                   f'<path d="M18 6.5 L14 25.5" {W}/>',
    'dagger': f'<path d="M16 6.5 V25.5 M10.5 11.5 H21.5" {stroke(3.4)}/>',
    'tombstone': f'<path d="M10.5 23 V13 C10.5 9.5 12.8 7.5 16 7.5 C19.2 7.5 21.5 9.5 21.5 13 V23 Z" {WF}/>'
                 f'<path d="M7.5 24.5 H24.5" {W}/>',
    'out': f'<path d="M8.5 8.5 V23.5 M13 16 H24 M19.5 11.5 L24 16 L19.5 20.5" {W}/>',
    'in': f'<path d="M23.5 8.5 V23.5 M8 16 H19 M14.5 11.5 L19 16 L14.5 20.5" {W}/>',
    'book': f'<path d="M16 11 C13 9 10 8.8 7 9.5 V23 C10 22.3 13 22.5 16 24.5 C19 22.5 22 22.3 25 23 V9.5 '
            f'C22 8.8 19 9 16 11 Z" {WF}/><path d="M16 11.5 V23.5" stroke="#000000" stroke-opacity="0.35" '
            f'stroke-width="1.2"/>',
    'cap': f'<path d="M16 8 L26 12.8 L16 17.6 L6 12.8 Z" {WF}/>'
           f'<path d="M10.5 15.5 V20.5 C13.5 23 18.5 23 21.5 20.5 V15.5 L16 18.2 Z" {WF}/>'
           f'<path d="M24.5 13.5 V20" {stroke(1.8)}/>',
    'house': f'<path d="M6.5 16.5 L16 8 L25.5 16.5 M9.5 14 V24 H22.5 V14" {W}/><rect x="14" y="18" width="4" '
             f'height="6" {WF}/>',
    'sunset': f'<path d="M10 20 A6 6 0 0 1 22 20 Z" {WF}/><path d="M6.5 23.5 H25.5 M16 8 V10.5 M8.5 12 L10.3 13.8 '
              f'M23.5 12 L21.7 13.8" {stroke(2.5)}/>',
    'scroll': f'<path d="M10 7.5 H22 V24.5 H10 Z" {WF}/><path d="M12.5 11.5 H19.5 M12.5 15 H19.5 M12.5 18.5 H16" '
              f'stroke="#9b6b3d" stroke-width="1.6" stroke-linecap="round"/>'
              f'<circle cx="20.5" cy="22.5" r="3.3" fill="#c0392b" stroke="#ffffff" stroke-width="1.2"/>',
    'scales': f'<path d="M16 8 V24 M11.5 24.5 H20.5 M8.5 11 H23.5" {stroke(2.6)}/>'
              f'<path d="M5.5 18 L8.5 11.5 L11.5 18 Z M20.5 18 L23.5 11.5 L26.5 18 Z" {WF} stroke="#ffffff" '
              f'stroke-width="1" stroke-linejoin="round"/>',
    'tag': f'<path d="M7.5 9.5 V15.2 L17 24.7 L24.7 17 L15.2 7.5 H9.5 Z" {WF} stroke="#ffffff" stroke-width="1.5" '
           f'stroke-linejoin="round"/><circle cx="11.6" cy="11.6" r="1.9" fill="#000000" fill-opacity="0.45"/>',
    'familytag': f'<path d="M7.5 9.5 V15.2 L17 24.7 L24.7 17 L15.2 7.5 H9.5 Z" {WF} stroke="#ffffff" '
                 f'stroke-width="1.5" stroke-linejoin="round"/>'
                 f'<circle cx="15" cy="15.5" r="2.4" fill="#3b6fb6"/><circle cx="19" cy="19.5" r="2.4" fill="#c0392b"/>',
    'dot': f'<circle cx="16" cy="16" r="5" {WF}/>',
    'check': f'<path d="M9 16.5 L14 21.5 L23.5 10.5" {stroke(3.6)}/>',
    'cross': f'<path d="M10.5 10.5 L21.5 21.5 M21.5 10.5 L10.5 21.5" {stroke(3.6)}/>',
    'person': f'<circle cx="16" cy="11" r="4.5" {WF}/><path d="M8 25.5 C8 19 11 17 16 17 C21 17 24 19 24 25.5 Z" '
              f'{WF}/>',
    'persons2': f'<circle cx="12" cy="11.5" r="3.6" {WF}/><path d="M5.5 24.5 C5.5 19 8 17.3 12 17.3 '
                f'C16 17.3 18.5 19 18.5 24.5 Z" {WF}/><circle cx="21" cy="11.5" r="3.6" {WF}/>'
                f'<path d="M16.5 17.6 C17.5 17.4 19.5 17.3 21 17.3 C25 17.3 27 19 27 24.5 H20" {WF}/>',
    'cousins': f'<path d="M10.5 12.5 V8.5 H21.5 V12.5" {stroke(2.2)}/>'
               f'<circle cx="10.5" cy="15.5" r="3" {WF}/><path d="M5.5 25.5 C5.5 21 7.5 19.5 10.5 19.5 '
               f'C13.5 19.5 15.5 21 15.5 25.5 Z" {WF}/>'
               f'<circle cx="21.5" cy="15.5" r="3" {WF}/><path d="M16.5 25.5 C16.5 21 18.5 19.5 21.5 19.5 '
               f'C24.5 19.5 26.5 21 26.5 25.5 Z" {WF}/>',
    'up': f'<path d="M16 7 L24 17 H19 V25 H13 V17 H8 Z" {WF}/>',
    'down': f'<path d="M16 25 L24 15 H19 V7 H13 V15 H8 Z" {WF}/>',
    'pedigree': f'<path d="M7.5 16 H13 M13 10 V22 M13 10 H18.5 M13 22 H18.5" {stroke(2.4)}/>'
                f'<rect x="18.5" y="7.5" width="6" height="5" {WF}/><rect x="18.5" y="19.5" width="6" height="5" '
                f'{WF}/><rect x="5" y="13.5" width="5" height="5" {WF}/>',
    'list': f'<path d="M13 10 H24 M13 16 H24 M13 22 H24" {W}/><circle cx="8.5" cy="10" r="1.9" {WF}/>'
            f'<circle cx="8.5" cy="16" r="1.9" {WF}/><circle cx="8.5" cy="22" r="1.9" {WF}/>',
    'pin': f'<path d="M16 26 C12 20.5 9.5 17 9.5 13.2 C9.5 9.4 12.4 6.5 16 6.5 C19.6 6.5 22.5 9.4 22.5 13.2 '
           f'C22.5 17 20 20.5 16 26 Z" {WF}/><circle cx="16" cy="13" r="2.8" fill="#000000" fill-opacity="0.4"/>',
    'photo': f'<rect x="7" y="9" width="18" height="14" rx="1.5" {WF}/><path d="M9.5 21 L14 15.5 L17 18.5 L19 16.5 '
             f'L22.5 21 Z" fill="#000000" fill-opacity="0.45"/><circle cx="20" cy="12.8" r="1.7" fill="#000000" '
             f'fill-opacity="0.45"/>',
    'bars': f'<path d="M9.5 24 V17 M16 24 V9 M22.5 24 V13" fill="none" stroke="#ffffff" stroke-width="4"/>',
    'todo': f'<rect x="8" y="8" width="16" height="16" rx="2" fill="none" stroke="#ffffff" stroke-width="2.6"/>'
            f'<path d="M11.5 16 L15 19.5 L21 12.5" {W}/>',
    'exchange': f'<path d="M8 12 H23 M19 8 L23 12 L19 16 M24 20 H9 M13 16 L9 20 L13 24" {stroke(2.6)}/>',
    'calendar': f'<rect x="8" y="9" width="16" height="15" rx="1.5" {WF}/><rect x="8" y="9" width="16" height="4.5" '
                f'fill="#000000" fill-opacity="0.4"/><path d="M12 7 V11 M20 7 V11" {stroke(2.2)}/>'
                f'<rect x="17" y="17" width="4" height="4" fill="#000000" fill-opacity="0.45"/>',
    'question': f'<path d="M11.5 12 C11.5 9.2 13.6 7.8 16 7.8 C18.6 7.8 20.5 9.4 20.5 11.8 C20.5 15 16 15.2 16 19" '
                f'{stroke(3.2)}/><circle cx="16" cy="23.6" r="2" {WF}/>',
    'info': f'<circle cx="16" cy="9.6" r="2.3" {WF}/><path d="M13.2 14.2 H16.6 V23.2 M13.2 23.6 H19.2" '
            f'{stroke(3.0)}/>',
    'hash': f'<path d="M13 8.5 L11.5 23.5 M20.5 8.5 L19 23.5 M8.5 13 H24 M8 19 H23.5" {stroke(2.6)}/>',
}


def badge(colour, glyph, cx=16, cy=16, r=14.0, scale=1.0):
    g = GLYPHS[glyph]
    if scale != 1.0:
        g = f'<g transform="translate({cx} {cy}) scale({scale}) translate(-16 -16)">{g}</g>'
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour}" stroke="{darker(colour)}" '
            f'stroke-width="1.5"/>' + g)


PAPER = ('<path d="M6 2.5 H19.5 L26 9 V29.5 H6 Z" fill="#fbfbf7" stroke="#5f6b73" stroke-width="1.5" '
         'stroke-linejoin="round"/><path d="M19.5 2.5 V9 H26" fill="#e2e5e8" stroke="#5f6b73" '
         'stroke-width="1.5" stroke-linejoin="round"/>')


def paper_lines(colour='#8d99a3', rows=(9, 13, 17), right=23):
    return ''.join(f'<path d="M9.5 {y} H{right if y > 9 else 16.5}" stroke="{colour}" stroke-width="2" '
                   f'stroke-linecap="round"/>' for y in rows)


def report(colour, glyph):
    return PAPER + paper_lines(rows=(9, 13)) + badge(colour, glyph, 22.5, 22.5, 8.5, 0.58)


def diagram_box(x, y, w, h, colour):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1.2" fill="#fbfbf7" stroke="{colour}" '
            f'stroke-width="2"/>')


LINE = 'stroke="#5f6b73" stroke-width="2" fill="none"'

BLUE, RED, GREEN, GOLD = '#3b6fb6', '#c0392b', '#2e8b57', '#e0a800'

EVENTS = {
    'event-birth': ('#2e9e5b', 'asterisk'),
    'event-christening': ('#3a8fd0', 'tilde'),
    'event-adoption': ('#16a085', 'heart'),
    'event-confirmation': ('#8e5bb5', 'candle'),
    'event-engagement': ('#d4a017', 'ring'),
    'event-banns': ('#c8812a', 'bell'),
    'event-marriage': ('#e0a800', 'rings'),
    'event-divorce': ('#8d7b6b', 'brokenrings'),
    'event-death': ('#5d6d7e', 'dagger'),
    'event-burial': ('#7d5a44', 'tombstone'),
    'event-emigration': ('#1f9e9e', 'out'),
    'event-immigration': ('#2c7fb8', 'in'),
    'event-education': ('#4a6fcf', 'book'),
    'event-graduation': ('#6a4fb5', 'cap'),
    'event-residence': ('#c0703a', 'house'),
    'event-retirement': ('#d35d3a', 'sunset'),
    'event-will': ('#9b6b3d', 'scroll'),
    'event-probate': ('#7a7a3a', 'scales'),
    'event-own-personal': (BLUE, 'tag'),
    'event-own-family': ('#d4a017', 'familytag'),
    'event-other': ('#7f8c8d', 'dot'),
}

REPORTS = {
    'report-person': (BLUE, 'person'),
    'report-pedigree': (GREEN, 'pedigree'),
    'report-catalog': ('#5f6b73', 'list'),
    'report-places': ('#d35400', 'pin'),
    'report-sources': ('#8e5b3a', 'book'),
    'report-photos': ('#16a085', 'photo'),
    'report-ancestors': (GREEN, 'up'),
    'report-descendants': (GREEN, 'down'),
    'report-statistics': ('#4a6fcf', 'bars'),
    'report-todo': ('#c0703a', 'todo'),
    'report-gedcom': ('#6a4fb5', 'exchange'),
    'report-birthdays': ('#2e9e5b', 'asterisk'),
    'report-duplicates': ('#8d7b6b', 'persons2'),
    'report-events': ('#3a8fd0', 'calendar'),
    'report-cousins': ('#c8812a', 'cousins'),
    'report-contents': ('#5f6b73', 'todo'),
}

OTHERS = {
    # Persons in dialogs that list them.
    'persons': '<circle cx="11" cy="9" r="4.5" fill="#3b6fb6" stroke="#2a4f82" stroke-width="1.2"/>'
               '<path d="M3 26 C3 18.5 6.5 16 11 16 C15.5 16 19 18.5 19 26 Z" fill="#3b6fb6" stroke="#2a4f82" '
               'stroke-width="1.2"/><circle cx="21.5" cy="12" r="4.5" fill="#c0392b" stroke="#86271e" '
               'stroke-width="1.2"/><path d="M21.5 18.5 L30 30 H13 Z" fill="#c0392b" stroke="#86271e" '
               'stroke-width="1.2" stroke-linejoin="round"/>',
    # The three diagram tabs: family, ancestors (root at the left, parents to
    # the right), descendants (root at the top, children below).
    'diagram-family': f'<path d="M11 9.5 H21 M16 9.5 V22" {LINE}/>' + diagram_box(2.5, 5, 9, 9, BLUE)
                      + diagram_box(20.5, 5, 9, 9, RED) + diagram_box(11.5, 20, 9, 9, '#5f6b73'),
    'diagram-ancestors': f'<path d="M11 16 H16 M16 8.5 V23.5 M16 8.5 H20 M16 23.5 H20" {LINE}/>'
                         + diagram_box(2, 11.5, 9, 9, GREEN) + diagram_box(20, 4, 9.5, 9, BLUE)
                         + diagram_box(20, 19, 9.5, 9, RED),
    'diagram-descendants': f'<path d="M16 11 V16 M6.5 16 H25.5 M6.5 16 V20 M16 16 V20 M25.5 16 V20" {LINE}/>'
                           + diagram_box(11.5, 2.5, 9, 8.5, GREEN) + diagram_box(2.5, 20, 8, 8.5, BLUE)
                           + diagram_box(12, 20, 8, 8.5, RED) + diagram_box(21.5, 20, 8, 8.5, BLUE),
    # A document whose file cannot be found.
    'document-missing': PAPER + paper_lines(rows=(9, 13)) + badge('#c0392b', 'question', 22.5, 22.5, 8.5, 0.58),
    'document': PAPER + paper_lines(rows=(9, 13, 17, 21)),
    'link': '<path d="M14 18 L18 14" stroke="#2c7fb8" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M12.5 15 L9 18.5 C7 20.5 7 23 9 25 C11 27 13.5 27 15.5 25 L19 21.5" fill="none" '
            'stroke="#2c7fb8" stroke-width="3.2" stroke-linecap="round"/>'
            '<path d="M19.5 17 L23 13.5 C25 11.5 25 9 23 7 C21 5 18.5 5 16.5 7 L13 10.5" fill="none" '
            'stroke="#2c7fb8" stroke-width="3.2" stroke-linecap="round"/>',
    'place': '<path d="M16 30 C10.5 22.5 6.5 17.8 6.5 12.3 C6.5 6.8 10.8 2.5 16 2.5 C21.2 2.5 25.5 6.8 25.5 12.3 '
             'C25.5 17.8 21.5 22.5 16 30 Z" fill="#e2622a" stroke="#9a3f16" stroke-width="1.5"/>'
             '<circle cx="16" cy="12.3" r="4" fill="#ffffff"/>',
    'source': '<path d="M7 4.5 H23.5 C24.6 4.5 25.5 5.4 25.5 6.5 V27.5 H9 C7.9 27.5 7 26.6 7 25.5 Z" fill="#8e5b3a" '
              'stroke="#5e3c26" stroke-width="1.5" stroke-linejoin="round"/>'
              '<path d="M9 24 H25.5 V29.5 H9 C7.9 29.5 7 28.6 7 27.5 V26 C7 24.9 7.9 24 9 24 Z" fill="#fbfbf7" '
              'stroke="#5e3c26" stroke-width="1.5" stroke-linejoin="round"/>'
              '<path d="M11.5 10 H21" stroke="#f0d9b5" stroke-width="2" stroke-linecap="round"/>',
    'citation': PAPER + '<path d="M9.5 21.5 C9.5 17 11 14.5 14 13.5 M9.5 21.5 H13 V17.5 H9.5" fill="#2c7fb8" '
                'stroke="#2c7fb8" stroke-width="2" stroke-linejoin="round"/>'
                '<path d="M16.5 21.5 C16.5 17 18 14.5 21 13.5 M16.5 21.5 H20 V17.5 H16.5" fill="#2c7fb8" '
                'stroke="#2c7fb8" stroke-width="2" stroke-linejoin="round"/>' + paper_lines(rows=(9,), right=17)
                + '<path d="M9.5 25.5 H22.5" stroke="#8d99a3" stroke-width="2" stroke-linecap="round"/>',
    'note': '<path d="M5 4.5 H27 V21 L20.5 27.5 H5 Z" fill="#f7dc6f" stroke="#a8891c" stroke-width="1.5" '
            'stroke-linejoin="round"/><path d="M27 21 H20.5 V27.5" fill="#e8c547" stroke="#a8891c" '
            'stroke-width="1.5" stroke-linejoin="round"/><path d="M9 10 H23 M9 14.5 H23 M9 19 H17" '
            'stroke="#8a701a" stroke-width="2" stroke-linecap="round"/>',
    'reference-numbers': '<rect x="3.5" y="5.5" width="25" height="21" rx="3" fill="#4a6fcf" stroke="#324b8c" '
                         'stroke-width="1.5"/>' + GLYPHS['hash'],
    'submitter': '<rect x="2.5" y="6" width="27" height="20" rx="2.5" fill="#fbfbf7" stroke="#5f6b73" '
                 'stroke-width="1.5"/><circle cx="10.5" cy="13.5" r="3.3" fill="#3b6fb6"/>'
                 '<path d="M5.5 22.5 C5.5 19 7.5 17.8 10.5 17.8 C13.5 17.8 15.5 19 15.5 22.5 Z" fill="#3b6fb6"/>'
                 '<path d="M18.5 12 H26 M18.5 16 H26 M18.5 20 H23.5" stroke="#8d99a3" stroke-width="2" '
                 'stroke-linecap="round"/>',
    'tip': '<path d="M16 3 C10.5 3 7 7 7 11.8 C7 15.5 9.5 17.5 11 19.5 V22.5 H21 V19.5 C22.5 17.5 25 15.5 25 11.8 '
           'C25 7 21.5 3 16 3 Z" fill="#f4d03f" stroke="#a8891c" stroke-width="1.5" stroke-linejoin="round"/>'
           '<path d="M11.5 25 H20.5 M12.5 28.5 H19.5" stroke="#7f8c8d" stroke-width="2.4" stroke-linecap="round"/>'
           '<path d="M13 12 C13 9.5 14.3 8 16.5 7.6" fill="none" stroke="#ffffff" stroke-width="2" '
           'stroke-linecap="round"/>',
    'all-well': badge('#2e9e5b', 'check'),
    'information': badge('#3b6fb6', 'info'),
    'truetype': '<path d="M3 6.5 H17 M10 6.5 V25" stroke="#5f6b73" stroke-width="3.4" stroke-linecap="round"/>'
                '<path d="M14 12.5 H28 M21 12.5 V28" stroke="#3b6fb6" stroke-width="3.4" stroke-linecap="round"/>',
    'opentype': '<ellipse cx="13" cy="16" rx="8.5" ry="10.5" fill="none" stroke="#2e8b57" stroke-width="3.4"/>'
                '<path d="M23 12 V27 M23 14 C24.5 12.2 27 12.2 28.5 13.5" fill="none" stroke="#5f6b73" '
                'stroke-width="2.6" stroke-linecap="round"/>',
    'settings': '<path d="M4.5 9 H27.5 M4.5 16 H27.5 M4.5 23 H27.5" stroke="#5f6b73" stroke-width="2.6" '
                'stroke-linecap="round"/>'
                '<circle cx="11" cy="9" r="3.6" fill="#3b6fb6" stroke="#284c7c" stroke-width="1.5"/>'
                '<circle cx="21" cy="16" r="3.6" fill="#3b6fb6" stroke="#284c7c" stroke-width="1.5"/>'
                '<circle cx="14" cy="23" r="3.6" fill="#3b6fb6" stroke="#284c7c" stroke-width="1.5"/>',
    'page-portrait': '<path d="M7.5 2.5 H24.5 V29.5 H7.5 Z" fill="#fbfbf7" stroke="#5f6b73" stroke-width="1.5"/>'
                     '<path d="M11 8 H21 M11 12.5 H21 M11 17 H21 M11 21.5 H17" stroke="#8d99a3" stroke-width="2" '
                     'stroke-linecap="round"/>',
    'page-landscape': '<path d="M2.5 7.5 H29.5 V24.5 H2.5 Z" fill="#fbfbf7" stroke="#5f6b73" stroke-width="1.5"/>'
                      '<path d="M6.5 12 H25.5 M6.5 16 H25.5 M6.5 20 H18" stroke="#8d99a3" stroke-width="2" '
                      'stroke-linecap="round"/>',
    'feasts': '<path d="M6.5 2.5 H25.5 V29.5 H6.5 Z" fill="#fbfbf7" stroke="#5f6b73" stroke-width="1.5"/>'
              '<path d="M10 8 H22 M10 13 H22 M10 18 H22 M10 23 H18" stroke="#c0392b" stroke-width="2.4" '
              'stroke-linecap="round"/>',
    'name-index': '<path d="M6.5 2.5 H25.5 V29.5 H6.5 Z" fill="#fbfbf7" stroke="#5f6b73" stroke-width="1.5"/>'
                  '<path d="M10 8 H22 M10 13 H22 M10 18 H22 M10 23 H18" stroke="#8d99a3" stroke-width="2.4" '
                  'stroke-linecap="round"/>',
}

# Phases of the moon: a disc of 11 units radius, light where the moon is lit.
LIGHT, DARK = '#f3e9a6', '#34495e'
MOON_DISC = f'<circle cx="16" cy="16" r="12" fill="{DARK}" stroke="{LIGHT}" stroke-width="2"/>'
OTHERS['moon-new'] = MOON_DISC
OTHERS['moon-full'] = f'<circle cx="16" cy="16" r="12" fill="{LIGHT}" stroke="#b9a94f" stroke-width="2"/>'
OTHERS['moon-first-quarter'] = MOON_DISC + f'<path d="M16 4 A12 12 0 0 1 16 28 Z" fill="{LIGHT}"/>'
OTHERS['moon-last-quarter'] = MOON_DISC + f'<path d="M16 4 A12 12 0 0 0 16 28 Z" fill="{LIGHT}"/>'


def main():
    drawings = {}
    for name, (colour, glyph) in EVENTS.items():
        drawings[name] = badge(colour, glyph)
    for name, (colour, glyph) in REPORTS.items():
        drawings[name] = report(colour, glyph)
    drawings.update(OTHERS)
    for name, body in drawings.items():
        with open(os.path.join(OUT, name + '.svg'), 'w') as f:
            f.write(svg(body))
    print(len(drawings), 'icons written to', os.path.normpath(OUT))


if __name__ == '__main__':
    main()
