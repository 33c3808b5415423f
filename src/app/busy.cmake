# The busy notice, shared by the text viewer, the archive workflow and printing.
add_library(velutix_app_busy ${CMAKE_SOURCE_DIR}/src/app/BusyNotice.cpp)
target_link_libraries(velutix_app_busy PUBLIC velutix_tv)
