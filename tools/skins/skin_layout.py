"""Where everything on a skin goes, in editor window coordinates.

The editor draws each 1600 x 800 skin at half scale into its 800 x 400
window, so the generator works in window units and scales by two once.
"""

from collections import namedtuple

WINDOW_WIDTH = 800
WINDOW_HEIGHT = 400
IMAGE_SCALE = 2

# One skin per console model; they differ only in the colour of the discs.
ConsoleModel = namedtuple("ConsoleModel", "letter disc_colour")

CONSOLE_MODELS = (
    ConsoleModel("S", "#00BDBD"),
    ConsoleModel("N", "#D4862B"),
    ConsoleModel("A", "#DD5267"),
    ConsoleModel("W", "#4249DD"),
    ConsoleModel("T", "#9F9F9F"),
)


def skin_file_name(model):
    return "Tallowmere Skin %s.png" % model.letter


SKY_BLUE = "#14A5F1"
GLOW = "#ABDCEA"
WHITE = "#FFFFFF"

# Centre of the pale glow: the top of the console illustration.
GLOW_CENTRE = (398.0, 158.0)

# Texts are placed by the extent of their capitals: left/right (or centre
# and width) and the cap top and baseline.
TextBlock = namedtuple("TextBlock", "text left right cap_top baseline")

MAKER_NAME = TextBlock("MARROWBY", 17.0, 160.5, 18.0, 32.0)
TITLE = TextBlock("TALLOWMERE", 400.0 - 185.0, 400.0 + 185.0, 19.0, 46.5)
SUBTITLE = TextBlock("CONSOLE CHANNEL", 400.0 - 107.5, 400.0 + 107.5, 59.0, 72.5)

# Knob discs: the disc sits on the centre of the knob's rotary area, the
# label's capitals are centred under it.
KnobDisc = namedtuple("KnobDisc", "label centre_x centre_y diameter label_cap_top label_baseline")

KNOB_DISCS = (
    KnobDisc("DRIVE", 137.0, 157.0, 150.0, 241.0, 256.5),
    KnobDisc("OUTPUT", 663.0, 157.0, 150.0, 241.0, 256.5),
    KnobDisc("TYPE", 85.0, 320.5, 56.0, 359.0, 369.0),
    KnobDisc("NOISE", 188.5, 320.5, 56.0, 359.0, 369.0),
    KnobDisc("OVERSAMPLE", 611.5, 320.5, 56.0, 359.0, 369.0),
    KnobDisc("MIX", 715.0, 320.5, 56.0, 359.0, 369.0),
)

# The white ring lies just outside the fill.
DISC_OUTLINE_WIDTH = 1.0

# Letter spacing of the disc labels, as a fraction of the cap height.
LABEL_TRACKING = 0.30

# Areas that the editor's controls cover with text of their own: they must
# stay plain background.  (x, y, width, height)
CHANNEL_DROPDOWN = (321.0, 92.0, 160.0, 54.0)
VALUE_BOXES = (
    (97.0, 62.0, 80.0, 20.0),
    (623.0, 62.0, 80.0, 20.0),
    (45.0, 271.0, 80.0, 20.0),
    (149.0, 271.0, 80.0, 20.0),
    (572.0, 271.0, 80.0, 20.0),
    (675.0, 271.0, 80.0, 20.0),
)

# The console illustration: its far top edge and its near edge, which the
# bottom of the window cuts.
ILLUSTRATION_TOP = 150.0
ILLUSTRATION_LEFT = 260.0
ILLUSTRATION_RIGHT = 535.0


def hex_colour(text):
    """'#RRGGBB' as (r, g, b) in 0..1 for cairo."""
    value = int(text.lstrip("#"), 16)
    return ((value >> 16) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0)


def hex_bytes(text):
    value = int(text.lstrip("#"), 16)
    return (value >> 16, (value >> 8) & 0xFF, value & 0xFF)
