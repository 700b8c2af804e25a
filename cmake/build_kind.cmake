# The build kind. Only the Debug configuration is a debug build (test advert unit); every other
# configuration, named or not, is a release build. A single-configuration build with no build
# type gets RelWithDebInfo. Multi-configuration generators decide per configuration, so the
# rule is a generator expression, not a test of CMAKE_BUILD_TYPE.
get_property(BONEWILD_MULTI_CONFIG GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT BONEWILD_MULTI_CONFIG AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# The one compile definition that carries the build kind; given to one source file only
# (platform/core/platform_info.cpp).
set(BONEWILD_DEBUG_BUILD_DEFINITION "BONEWILD_DEBUG_BUILD=$<IF:$<CONFIG:Debug>,1,0>")
