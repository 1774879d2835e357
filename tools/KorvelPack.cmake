# korvel_pack_resources(<target> <folder> <image> [korvel-pack options...])
#
# Packs every file below <folder> into the resource image <image> whenever a file
# of the folder changes (files added or removed are seen at the next configure),
# and adds <target>, built by default, that stands for the image. A relative
# folder is taken from the current source folder, a relative image from the
# current build folder. Options such as --version 1 go to korvel-pack as given.
function(korvel_pack_resources target folder image)
    get_filename_component(folder_path ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(image_path ${image} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${folder_path}/*)
    add_custom_command(
        OUTPUT ${image_path}
        COMMAND korvel-pack ${ARGN} ${folder_path} ${image_path}
        DEPENDS korvel-pack ${folder_files}
        COMMENT "Packing ${folder} into ${image}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${image_path})
endfunction()
