# Fuzzing builds (TAVOLIN_FUZZ, clang) instrument a library so that the
# fuzzers see its branches; undefined behaviour stops the run, since a report
# alone would not fail it.
function(tavolin_instrumenta_para_fuzz alvo)
  if(TAVOLIN_FUZZ)
    target_compile_options(${alvo} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    target_link_options(${alvo} INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
endfunction()
