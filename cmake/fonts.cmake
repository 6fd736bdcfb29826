# The fonts the game ships, from Debian's font packages on the build machine (also in a cross
# build, whose find root holds only the target's libraries).
find_file(VK_FONT_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED
          NO_CMAKE_FIND_ROOT_PATH)
find_file(VK_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED
          NO_CMAKE_FIND_ROOT_PATH)
# The bonus total's display face, from Debian's fonts-bebas-neue.
find_file(VK_FONT_DISPLAY BebasNeue-Bold.otf PATHS /usr/share/fonts/opentype/bebas-neue REQUIRED
          NO_CMAKE_FIND_ROOT_PATH)
