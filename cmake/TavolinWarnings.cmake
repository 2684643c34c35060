# The project's own code fails to build on any warning (unless
# TAVOLIN_WARNINGS_AS_ERRORS is off). What moc generates is not ours: it is
# still compiled with the warnings, but they do not stop the build.
function(tavolin_warnings_spare_generated_code dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(autogen ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen)
      get_target_property(binary ${target} BINARY_DIR)
      set(autogen ${binary}/${target}_autogen)
    endif()
    set_source_files_properties(${autogen}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS -Wno-error)
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tavolin_warnings_spare_generated_code(${subdir})
  endforeach()
endfunction()
