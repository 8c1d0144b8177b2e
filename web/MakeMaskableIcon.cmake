# Writes the maskable form of the icon: the icon shrunk into the circle that every mask keeps (the
# middle 80%) on the page's own colour, which the system then crops to its own shape.
# cmake -DICON=<kovgraph.svg> -DOUT=<maskable.svg> -P MakeMaskableIcon.cmake
file(READ ${ICON} icon)
string(REGEX REPLACE "<\\?xml[^>]*\\?>" "" icon "${icon}")
file(WRITE ${OUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">
<rect width=\"128\" height=\"128\" fill=\"#1e2430\"/>
<g transform=\"translate(28.16 28.16) scale(0.56)\">${icon}</g>
</svg>
")
