// Owners of the text machinery's library objects: GObject references (Pango font maps, contexts
// and layouts), Pango's plain structures (font descriptions, attribute lists, layout iterators)
// and fontconfig configurations. Each handle frees or unreferences its object when it goes.
#pragma once

#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace text {

struct GObjectUnref {
  void operator()(gpointer o) const noexcept { g_object_unref(o); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct FontDescriptionFree {
  void operator()(PangoFontDescription* d) const noexcept { pango_font_description_free(d); }
};
struct AttrListUnref {
  void operator()(PangoAttrList* l) const noexcept { pango_attr_list_unref(l); }
};
struct LayoutIterFree {
  void operator()(PangoLayoutIter* i) const noexcept { pango_layout_iter_free(i); }
};
struct FcConfigUnref {
  void operator()(FcConfig* c) const noexcept { FcConfigDestroy(c); }
};

using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListUnref>;
using LayoutIterPtr = std::unique_ptr<PangoLayoutIter, LayoutIterFree>;
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigUnref>;

}  // namespace text
