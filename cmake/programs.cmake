# add_program(NAME SOURCES file... [RC script.rc] [KIND window|console|bgi|glaux]
#             [LIBS lib...] [RC_INCLUDES folder...] [RC_DEPENDS file...])
#
# Declares one course program.  KIND says what it is built on:
#   window   a Win32 program starting in WinMain (the default)
#   console  a Win32 program with its own main (OpenGL auxiliary library)
#   bgi      a DOS program on the BGI layer
# On Linux the program links the layer; in the Windows cross-build it links the
# real system libraries and its resource script goes through the cross
# toolchain's resource compiler.  RC_INCLUDES are further folders where the
# script's pictures are searched (generated ones, say), RC_DEPENDS files whose
# change recompiles the resources.
set(LAYER_PROGRAMS "" CACHE INTERNAL "")

function(add_program name)
  cmake_parse_arguments(P "" "RC;KIND" "SOURCES;LIBS;RC_INCLUDES;RC_DEPENDS" ${ARGN})
  if(NOT P_KIND)
    set(P_KIND window)
  endif()
  if(WIN32 AND P_KIND STREQUAL "bgi")
    return()   # DOS programs have no Windows build
  endif()
  set(srcs ${P_SOURCES})
  if(P_RC)
    get_filename_component(rc ${P_RC} ABSOLUTE)
    if(WIN32)
      list(APPEND srcs ${rc})
      if(P_RC_INCLUDES)
        set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${P_RC_INCLUDES})
      endif()
      if(P_RC_DEPENDS)
        set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${P_RC_DEPENDS})
      endif()
    else()
      get_filename_component(rcdir ${rc} DIRECTORY)
      set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp)
      set(rcinc)
      foreach(d ${P_RC_INCLUDES})
        list(APPEND rcinc -I ${d})
      endforeach()
      add_custom_command(OUTPUT ${out}
        COMMAND layer_rc -I ${rcdir} ${rcinc} -o ${out} ${rc}
        DEPENDS layer_rc ${rc} ${P_RC_DEPENDS}
        IMPLICIT_DEPENDS CXX ${rc}
        COMMENT "Compiling resources of ${name}")
      list(APPEND srcs ${out})
    endif()
  endif()
  add_executable(${name} ${srcs})
  if(WIN32)
    if(P_KIND STREQUAL "window")
      set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    target_link_libraries(${name} PRIVATE user32 gdi32 kernel32 ${P_LIBS})
  else()
    # Static libraries resolve only what stands before them on the link line:
    # main() (which calls WinMain) first, then the program's own libraries
    # (WinMain may live there), then the layer they call into.
    if(P_KIND STREQUAL "window")
      target_link_libraries(${name} PRIVATE layer_win32_main)
    endif()
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    if(P_KIND STREQUAL "window")
      target_link_libraries(${name} PRIVATE layer_win32)
    elseif(P_KIND STREQUAL "console")
      target_link_libraries(${name} PRIVATE layer_win32)
    elseif(P_KIND STREQUAL "bgi")
      target_link_libraries(${name} PRIVATE layer_bgi)
    endif()
  endif()
  set(LAYER_PROGRAMS ${LAYER_PROGRAMS} ${name} CACHE INTERNAL "")
endfunction()
