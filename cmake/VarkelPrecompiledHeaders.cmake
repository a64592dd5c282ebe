# varkel_precompile(TARGET HEADER...): precompiles third-party headers that most files of a
# target include and that cost far more to compile than the files themselves: GoogleTest in
# every test program, Qt's widgets in the Qt windows and their tests. Every file still includes
# what it uses; -DVARKEL_PCH=OFF builds without, which shows a file that does not.
option(VARKEL_PCH "Precompile GoogleTest's and Qt's headers in the targets that use them" ON)

function(varkel_precompile target)
  if(VARKEL_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
