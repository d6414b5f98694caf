# ql_add_form_resources(<target> NAME <name> FORMS <file.form>...)
#
# Converts text forms (extension ".form") to binary component streams at build time and adds them
# to <target> in the generated form_resources_<name>.cpp, together with the function
#   void RegisterFormResources_<name>();
# declared in the generated header "form_resources_<name>.h" (on the target's include path), which
# registers each stream under its root object's class name. The program calls it at start-up.
# A text form with an error fails the build with "file:line: message".
function(ql_add_form_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME" "FORMS")
  if(NOT ARG_NAME OR NOT ARG_FORMS)
    message(FATAL_ERROR "ql_add_form_resources: NAME and FORMS are required")
  endif()
  set(forms)
  foreach(form IN LISTS ARG_FORMS)
    get_filename_component(form "${form}" ABSOLUTE)
    list(APPEND forms "${form}")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/form_resources/${ARG_NAME}")
  set(cpp "${dir}/form_resources_${ARG_NAME}.cpp")
  set(header "${dir}/form_resources_${ARG_NAME}.h")
  add_custom_command(
    OUTPUT "${cpp}" "${header}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND form2cpp --name "${ARG_NAME}" --cpp "${cpp}" --header "${header}" ${forms}
    DEPENDS form2cpp ${forms}
    COMMENT "Converting the text forms of ${ARG_NAME}"
    VERBATIM)
  target_sources(${target} PRIVATE "${cpp}" "${header}")
  target_include_directories(${target} PRIVATE "${dir}")
  target_link_libraries(${target} PRIVATE ql_streaming)
endfunction()
