# Sources that keep internal helpers under the same names as a sibling's; a unity build
# (the test build merges each folder's sources) compiles them on their own.
set(HW_UNITY_SKIP
  src/backup/backup_job_scanners.cpp src/backup/backup_scanners.cpp
  src/cloud/cloud_xml.cpp src/cloud/cloud_xml_read.cpp src/cloud/my_cloud_file_info.cpp
  src/net/route/my_client.cpp src/net/route/rev_client_msg_thread.cpp
  src/platform/network_info.cpp src/platform/udp_socket.cpp
  tests/backup/backup_model_test.cpp tests/core/util/number_text_test.cpp tests/groupd/group_service_test.cpp
  tests/net/registry/net_pc_msg_handling_test.cpp tests/net/registry/net_pc_xml_test.cpp
  tests/net/registry/network_control_test.cpp tests/net/registry/pc_cloud_msg_util_test.cpp
  tests/net/route/my_server_test.cpp tests/net/tcp/my_socket_util_test.cpp tests/platform/tcp_socket_test.cpp
  tests/platform/udp_socket_test.cpp tests/ui/model/network_list_model_test.cpp
  tests/ui/model/network_view_hooks_test.cpp
  src/ui/shell/window/feature_pages.cpp src/ui/shell/window/transfer_status_page.cpp)

function(hw_unity_skip srcs)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST HW_UNITY_SKIP)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# hw_add_library(NAME DEPS...): a static library of every .cpp in the calling folder.
function(hw_add_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder with headers only (or nothing yet) still gives dependents its include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  hw_unity_skip("${srcs}")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# hw_add_test_dir(NAME DEPS...): one GoogleTest executable of every .cpp in the calling folder.
function(hw_add_test_dir name)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  hw_unity_skip("${srcs}")
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit TIMEOUT 120)
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt, in name order.
function(hw_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
