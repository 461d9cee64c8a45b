# deklaris_print: the title page, the section pages and the print job, on top of the surfaces
# and primitives of deklaris_surface. Each further group of pages adds its sources from its own
# pages-*.cmake here: target_sources(deklaris_print PRIVATE ...).
add_library(deklaris_print STATIC
  TitlePage.cpp TitlePage.h TitlePageTexts.cpp)
target_include_directories(deklaris_print PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(deklaris_print PUBLIC deklaris_surface deklaris_model)

file(GLOB deklaris_print_parts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/pages-*.cmake")
list(SORT deklaris_print_parts)
foreach(part ${deklaris_print_parts})
  include("${part}")
endforeach()
