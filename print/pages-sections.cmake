# The eight section pages, the signature block and the helpers they share.
target_sources(deklaris_print PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/SectionPages.h"
  "${CMAKE_CURRENT_LIST_DIR}/SectionHelpers.cpp" "${CMAKE_CURRENT_LIST_DIR}/SectionHelpers.h"
  "${CMAKE_CURRENT_LIST_DIR}/SectionTexts.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/Section1.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/Section2.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/Section34.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/Section5.cpp")
# The barcode library is defined after print/ in the build, so look for its folder.
if(EXISTS "${CMAKE_SOURCE_DIR}/barcode/CMakeLists.txt")
  target_link_libraries(deklaris_print PUBLIC deklaris_barcode)
endif()
