// Instances that the library exports for its callers, and does not use itself.
//
// Boost's two are no templates that could be instantiated here: src/CMakeLists.txt has the compiler keep the
// members that their headers define. The rest of the facet is in libboost_serialization, which the library
// must not link: it would bind to these members and, never being unloaded itself, keep the library loaded.
#include <boost/archive/codecvt_null.hpp>
#include <boost/serialization/singleton.hpp>

#include <corvana/string_container.h>

template class coretypes::array::ArrayBase<Talvenor::String::detail::StringArrayVariant>;
template class coretypes::array::Array<Talvenor::String::detail::StringArrayVariant>;
