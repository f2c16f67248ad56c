# DLLs in Microsoft's C++ ABI, the host's own: clang for i686-pc-windows-msvc, lld-link, and
# Wine's Windows and msvcrt headers, which are written for Microsoft-compatible compilers. The
# project's main compiler is mingw-w64's, so these are built by custom commands; everything
# about the other ABI's build is in this file.

find_program(MSVC_ABI_CLANG clang-16 REQUIRED)
find_program(MSVC_ABI_LINK lld-link-16 REQUIRED)
find_program(MSVC_ABI_DLLTOOL llvm-dlltool-16 REQUIRED)
set(MSVC_ABI_CLANG_HEADERS /usr/lib/llvm-16/lib/clang/16/include)
set(MSVC_ABI_WINE_HEADERS /usr/include/wine/wine)
foreach(folder ${MSVC_ABI_CLANG_HEADERS} ${MSVC_ABI_WINE_HEADERS}/windows
        ${MSVC_ABI_WINE_HEADERS}/msvcrt)
    if(NOT IS_DIRECTORY ${folder})
        message(FATAL_ERROR "${folder} is missing: run scripts/setup.sh")
    endif()
endforeach()

# The Windows DLLs' import libraries are mingw-w64's; msvcrt's is our own list, so that a C
# run-time function that msvcrt.dll lacks, or that would misbehave in a DLL, fails the link.
set(MSVC_ABI_SYSTEM_LIBRARIES /usr/i686-w64-mingw32/lib)
set(MSVC_ABI_LIBRARY_DIR ${CMAKE_BINARY_DIR}/msvc-abi)

set(MSVC_ABI_COMPILE_FLAGS
    --target=i686-pc-windows-msvc
    # Plain i686: a plug-in must not take the host down with an instruction its processor
    # lacks, so there is no SSE; x87 does the floating point.
    -march=i686
    -O2
    # Across the files of a DLL: the marker's small routines then cost nothing to call.
    -flto
    -std=c++17
    -fno-exceptions
    -fno-rtti
    -nostdinc
    -isystem ${CMAKE_SOURCE_DIR}/runtime/include
    -isystem ${MSVC_ABI_CLANG_HEADERS}
    -isystem ${MSVC_ABI_WINE_HEADERS}/msvcrt
    -isystem ${MSVC_ABI_WINE_HEADERS}/windows
    # Wine's headers test __i386__, which clang leaves undefined for this target, and name the
    # newer run time's functions unless told the C run time is msvcrt.dll.
    -D__i386__
    -D_MSVCR_VER=0
    -include ${CMAKE_SOURCE_DIR}/runtime/include/WinePrelude.h
    -Wall
    -Wextra
    -Werror
)
# The folders a DLL is built in stay out of it (__FILE__, whatever the sources say), so that
# two builds in any two folders give the same bytes. Where both maps match, as for a build
# folder inside the sources, clang takes the longer.
set(MSVC_ABI_FOLDER_MAPS
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=tarnel
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=tarnel-build
)
list(APPEND MSVC_ABI_COMPILE_FLAGS ${MSVC_ABI_FOLDER_MAPS})
set(MSVC_ABI_TRAP_FLAGS -fsanitize=undefined -fsanitize-trap=undefined)

set(MSVC_ABI_RUNTIME_SOURCES
    ${CMAKE_SOURCE_DIR}/runtime/Allocation.cpp
    ${CMAKE_SOURCE_DIR}/runtime/CompilerSupport.cpp
    ${CMAKE_SOURCE_DIR}/runtime/DllEntry.cpp
)

# An import library made from a .def file of decorated names, for a DLL that other
# Microsoft-ABI DLLs import from: msvc_abi_import_library(NAME DEF file).
function(msvc_abi_import_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DEF" "")
    set(library ${MSVC_ABI_LIBRARY_DIR}/imports/${name}.lib)
    add_custom_command(
        OUTPUT ${library}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MSVC_ABI_LIBRARY_DIR}/imports
        COMMAND ${MSVC_ABI_DLLTOOL} -m i386 -d ${ARG_DEF} -l ${library}
        DEPENDS ${ARG_DEF}
        COMMENT "Import library ${name}.lib"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${library})
    set_target_properties(${name} PROPERTIES MSVC_ABI_IMPORT_LIBRARY ${library})
endfunction()

# msvc_abi_library(name [SOURCES ...] [RESOURCES .rc ...] [RESOURCE_DEPENDS ...]
#                  [INCLUDES ...] [USES libraries ...])
# Code that DLLs take in whole, each DLL compiling it its own way. Its sources see only its
# INCLUDES and those of the libraries it USES, so code cannot reach into what it must not use.
function(msvc_abi_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" ""
                          "SOURCES;RESOURCES;RESOURCE_DEPENDS;INCLUDES;USES")
    set(includes ${ARG_INCLUDES})
    foreach(used ${ARG_USES})
        get_target_property(more ${used} MSVC_ABI_INCLUDES)
        list(APPEND includes ${more})
    endforeach()
    list(REMOVE_DUPLICATES includes)
    set(sources)
    foreach(source ${ARG_SOURCES})
        get_filename_component(source ${source} ABSOLUTE)
        list(APPEND sources ${source})
    endforeach()
    set(scripts)
    foreach(script ${ARG_RESOURCES})
        get_filename_component(script ${script} ABSOLUTE)
        list(APPEND scripts ${script})
    endforeach()
    add_library(${name} INTERFACE)
    set_target_properties(${name} PROPERTIES
        MSVC_ABI_SOURCES "${sources}"
        MSVC_ABI_RESOURCES "${scripts}"
        MSVC_ABI_RESOURCE_DEPENDS "${ARG_RESOURCE_DEPENDS}"
        MSVC_ABI_INCLUDES "${includes}"
        MSVC_ABI_USES "${ARG_USES}")
endfunction()

# The libraries named and every library they use, each once.
function(msvc_abi_library_closure variable)
    set(closure)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending library)
        if(NOT library IN_LIST closure)
            list(APPEND closure ${library})
            get_target_property(used ${library} MSVC_ABI_USES)
            list(APPEND pending ${used})
        endif()
    endwhile()
    set(${variable} ${closure} PARENT_SCOPE)
endfunction()

# Compiles sources and resource scripts into objects_dir with the flags and include folders
# given; appends the objects to the list named by variable.
function(msvc_abi_compile variable target objects_dir)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "FLAGS;INCLUDES;SOURCES;RESOURCES;RESOURCE_DEPENDS")
    set(flags ${ARG_FLAGS})
    # The resource script goes through the C preprocessor, __FILE__ and all.
    set(rc_flags)
    foreach(map ${MSVC_ABI_FOLDER_MAPS})
        list(APPEND rc_flags --preprocessor-arg=${map})
    endforeach()
    foreach(folder ${ARG_INCLUDES})
        list(APPEND flags -I${folder})
        list(APPEND rc_flags --include-dir=${folder})
    endforeach()
    set(objects ${${variable}})
    foreach(source ${ARG_SOURCES})
        get_filename_component(source ${source} ABSOLUTE)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
        string(REPLACE "/" "_" stem ${relative})
        set(object ${objects_dir}/${stem}.obj)
        add_custom_command(
            OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${objects_dir}
            COMMAND ${MSVC_ABI_CLANG} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source}
            DEPFILE ${object}.d
            COMMENT "Building ${relative} for ${target}"
            COMMAND_EXPAND_LISTS
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    foreach(script ${ARG_RESOURCES})
        get_filename_component(script ${script} ABSOLUTE)
        get_filename_component(name ${script} NAME_WE)
        set(object ${objects_dir}/${name}.res.obj)
        add_custom_command(
            OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${objects_dir}
            COMMAND ${CMAKE_RC_COMPILER} ${rc_flags} -O coff -i ${script} -o ${object}
            DEPENDS ${script} ${ARG_RESOURCE_DEPENDS}
            COMMENT "Compiling the resources of ${target}"
            COMMAND_EXPAND_LISTS
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(${variable} ${objects} PARENT_SCOPE)
endfunction()

# msvc_abi_dll(target OUTPUT file [SOURCES ...] [LIBRARIES ...] [RESOURCES .rc ...]
#              [RESOURCE_DEPENDS ...] [INCLUDES ...] [DEFINES ...] [OPTIONS flags ...]
#              [IMPORTS targets ...] [SYSTEM names ...] [DEF file] [TRAPS] [MAP])
# LIBRARIES names msvc_abi_library targets, which come in with everything they use;
# IMPORTS names msvc_abi_dll or msvc_abi_import_library targets; SYSTEM names Windows DLLs.
# OPTIONS are further compiler flags. MAP writes the linker's map of the DLL's symbols beside it,
# as NAME.map. Every DLL links msvcrt, on which the support layer it is built with stands.
# The target's MSVC_ABI_IMPORT_LIBRARY is the import library the link writes.
function(msvc_abi_dll target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "TRAPS;MAP" "OUTPUT;DEF"
        "SOURCES;LIBRARIES;RESOURCES;RESOURCE_DEPENDS;INCLUDES;DEFINES;OPTIONS;IMPORTS;SYSTEM")
    set(objects_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.objects)
    set(flags ${MSVC_ABI_COMPILE_FLAGS})
    if(ARG_TRAPS)
        list(APPEND flags ${MSVC_ABI_TRAP_FLAGS})
    endif()
    foreach(definition ${ARG_DEFINES})
        list(APPEND flags -D${definition})
    endforeach()
    list(APPEND flags ${ARG_OPTIONS})

    # The DLL's own code, its libraries', then the support layer's.
    set(objects)
    msvc_abi_compile(objects ${target} ${objects_dir}
        FLAGS ${flags}
        INCLUDES ${ARG_INCLUDES}
        SOURCES ${ARG_SOURCES}
        RESOURCES ${ARG_RESOURCES}
        RESOURCE_DEPENDS ${ARG_RESOURCE_DEPENDS})
    msvc_abi_library_closure(code_libraries ${ARG_LIBRARIES})
    foreach(library ${code_libraries})
        get_target_property(sources ${library} MSVC_ABI_SOURCES)
        get_target_property(scripts ${library} MSVC_ABI_RESOURCES)
        get_target_property(script_inputs ${library} MSVC_ABI_RESOURCE_DEPENDS)
        get_target_property(includes ${library} MSVC_ABI_INCLUDES)
        msvc_abi_compile(objects ${target} ${objects_dir}/${library}
            FLAGS ${flags}
            INCLUDES ${includes}
            SOURCES ${sources}
            RESOURCES ${scripts}
            RESOURCE_DEPENDS ${script_inputs})
    endforeach()
    msvc_abi_compile(objects ${target} ${objects_dir}
        FLAGS ${flags}
        SOURCES ${MSVC_ABI_RUNTIME_SOURCES})

    set(libraries)
    set(library_targets)
    foreach(import ${ARG_IMPORTS})
        get_target_property(library ${import} MSVC_ABI_IMPORT_LIBRARY)
        list(APPEND libraries ${library})
        list(APPEND library_targets ${import})
    endforeach()
    foreach(name ${ARG_SYSTEM})
        list(APPEND libraries ${MSVC_ABI_SYSTEM_LIBRARIES}/lib${name}.a)
    endforeach()
    get_target_property(library msvc_abi_msvcrt MSVC_ABI_IMPORT_LIBRARY)
    list(APPEND libraries ${library})
    list(APPEND library_targets msvc_abi_msvcrt)

    get_filename_component(output_dir ${ARG_OUTPUT} DIRECTORY)
    get_filename_component(output_name ${ARG_OUTPUT} NAME_WE)
    set(import_library ${MSVC_ABI_LIBRARY_DIR}/${target}/${output_name}.lib)
    # /Brepro: a hash of the contents where the link time would go.
    set(link_flags /dll /machine:x86 /nodefaultlib /safeseh:no /subsystem:windows,5.01 /Brepro
                   /entry:DllEntryPoint /merge:.CRT=.rdata /opt:ref /opt:icf
                   # The code generator asks for the marker only after link-time optimisation
                   # has dropped what looked unused.
                   /include:__fltused)
    set(map)
    if(ARG_MAP)
        set(map ${output_dir}/${output_name}.map)
        list(APPEND link_flags /map:${map})
    endif()
    set(def_dependency)
    if(ARG_DEF)
        list(APPEND link_flags /def:${ARG_DEF})
        set(def_dependency ${ARG_DEF})
    endif()
    add_custom_command(
        OUTPUT ${ARG_OUTPUT} ${import_library} ${map}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir} ${MSVC_ABI_LIBRARY_DIR}/${target}
        COMMAND ${MSVC_ABI_LINK} ${link_flags} /out:${ARG_OUTPUT} /implib:${import_library}
                ${objects} ${libraries}
        DEPENDS ${objects} ${libraries} ${def_dependency}
        COMMENT "Linking ${ARG_OUTPUT}"
        COMMAND_EXPAND_LISTS
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
    if(library_targets)
        add_dependencies(${target} ${library_targets})
    endif()
    set_target_properties(${target} PROPERTIES MSVC_ABI_IMPORT_LIBRARY ${import_library}
                                               MSVC_ABI_OUTPUT ${ARG_OUTPUT})
endfunction()

msvc_abi_import_library(msvc_abi_msvcrt DEF ${CMAKE_SOURCE_DIR}/runtime/msvcrt.def)
