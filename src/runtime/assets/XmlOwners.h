// XmlOwners: owners for the libxml2 objects the art code makes (documents, nodes, buffers and the
// strings libxml2 hands out), so that each is freed with its owner whatever path the code takes.
#pragma once

#include <libxml/tree.h>

#include <memory>

struct XmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct XmlNodeFree {
  void operator()(xmlNode* n) const { xmlFreeNode(n); }
};
struct XmlBufferFree {
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};
struct XmlCharFree {
  void operator()(xmlChar* s) const { xmlFree(s); }
};

using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;
using XmlNodePtr = std::unique_ptr<xmlNode, XmlNodeFree>;
using XmlBufferPtr = std::unique_ptr<xmlBuffer, XmlBufferFree>;
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;
