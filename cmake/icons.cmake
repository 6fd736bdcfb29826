# The game's icon as PNGs of every size the desktops ask for, drawn from its SVG at build time by
# the game's own rasteriser (the browser's icons come from it too).
set(VK_ICON_SVG ${CMAKE_SOURCE_DIR}/web/icon.svg)
set(VK_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(VK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VK_ICON_PNGS)
foreach(size ${VK_ICON_SIZES})
  list(APPEND VK_ICON_PNGS ${VK_ICON_DIR}/${size}.png)
  add_custom_command(
    OUTPUT ${VK_ICON_DIR}/${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VK_ICON_DIR}
    COMMAND ${VK_RASTERISE_COMMAND} ${VK_ICON_SVG} ${size} ${VK_ICON_DIR}/${size}.png
    DEPENDS ${VK_RASTERISE_COMMAND} ${VK_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
endforeach()
add_custom_target(vk_icons ALL DEPENDS ${VK_ICON_PNGS})
