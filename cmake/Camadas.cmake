# The layer rule in the build (the table is camadas.txt at the top).
#
# telvara_library(name DEPS libs...) makes the folder's static library. Its
# include path holds only its own folder and the folders of lower layers (a
# directory of links under the build tree), and linking a library of its own
# or a higher layer stops the configuration.

if(NOT TELVARA_CAMADAS_ARQUIVO)
  set(TELVARA_CAMADAS_ARQUIVO ${CMAKE_SOURCE_DIR}/camadas.txt)
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TELVARA_CAMADAS_ARQUIVO})

file(STRINGS ${TELVARA_CAMADAS_ARQUIVO} _telvara_linhas REGEX "^[0-9]")
set(TELVARA_BIBLIOTECAS)
foreach(_linha IN LISTS _telvara_linhas)
  string(REGEX REPLACE "[ \t]+" ";" _campos "${_linha}")
  list(GET _campos 0 _camada)
  list(GET _campos 1 _pasta)
  list(GET _campos 2 _biblioteca)
  set(TELVARA_CAMADA_${_biblioteca} ${_camada})
  set(TELVARA_PASTA_${_biblioteca} ${_pasta})
  list(APPEND TELVARA_BIBLIOTECAS ${_biblioteca})
endforeach()

function(telvara_library name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH _pasta ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT DEFINED TELVARA_CAMADA_${name} OR NOT TELVARA_PASTA_${name} STREQUAL _pasta)
    message(FATAL_ERROR "A biblioteca ${name} (pasta ${_pasta}) não está na tabela de camadas ${TELVARA_CAMADAS_ARQUIVO}.")
  endif()
  set(_minha ${TELVARA_CAMADA_${name}})
  foreach(_dep IN LISTS L_DEPS)
    if(DEFINED TELVARA_CAMADA_${_dep} AND NOT TELVARA_CAMADA_${_dep} LESS _minha)
      message(FATAL_ERROR "${name} (camada ${_minha}) não pode usar ${_dep} (camada ${TELVARA_CAMADA_${_dep}}): só camadas abaixo.")
    endif()
  endforeach()

  # The include root: links to the folders this library may see.
  set(_raiz ${CMAKE_BINARY_DIR}/camadas/${name})
  file(REMOVE_RECURSE ${_raiz})
  foreach(_outra IN LISTS TELVARA_BIBLIOTECAS)
    set(_p ${TELVARA_PASTA_${_outra}})
    if((_outra STREQUAL name OR TELVARA_CAMADA_${_outra} LESS _minha) AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${_p})
      get_filename_component(_acima ${_raiz}/${_p} DIRECTORY)
      file(MAKE_DIRECTORY ${_acima})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_p} ${_raiz}/${_p} SYMBOLIC)
    endif()
  endforeach()

  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${_raiz})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    # A folder whose code has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${_raiz})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
