/*
 * Turns SVG path data and ellipses into lists of points joined by straight lines, with a matrix
 * applied. Both entry points build the shape as the current path of a throwaway cairo context,
 * where nothing is painted; flatten() then has cairo break curves into lines and maps the points
 * through the matrix. For path data, Reader hands out commands and numbers while flattenPath()
 * keeps track of the current point.
 */
#include "runtime/assets/SvgPath.h"

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/display/CairoHandles.h"

namespace svgpath {
namespace {

// The matrix is applied after flattening, so it scales the error too: the 0.05 tolerance can grow
// to 0.5 under a tenfold `m`. Cairo adds a move after each close, so a closed shape can be
// followed by a polyline of a single point.
std::vector<Polyline> flatten(cairo_t* cr, const Matrix& m) {
  std::vector<Polyline> out;
  cairo_path_t* path = cairo_copy_path_flat(cr);
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        out.push_back({m.apply({d[1].point.x, d[1].point.y})});
        break;
      case CAIRO_PATH_LINE_TO:
        if (out.empty()) out.push_back({});
        out.back().push_back(m.apply({d[1].point.x, d[1].point.y}));
        break;
      case CAIRO_PATH_CLOSE_PATH:
        if (!out.empty() && !out.back().empty()) out.back().push_back(out.back().front());
        break;
      default:
        break;
    }
  }
  cairo_path_destroy(path);
  return out;
}

struct Ctx {
  cairo::SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
  cairo::ContextPtr context = cairo::makeContext(surface.get());
  cairo_t* cr = context.get();  // lent
  Ctx() { cairo_set_tolerance(cr, 0.05); }
};

class Reader {
 public:
  explicit Reader(const std::string& d) : d_(d) {}
  void skip() {
    while (i_ < d_.size() && (isspace(static_cast<unsigned char>(d_[i_])) || d_[i_] == ',')) ++i_;
  }
  bool atCommand() {
    skip();
    // 'e' and 'E' belong to exponents and name no path command.
    return i_ < d_.size() && isalpha(static_cast<unsigned char>(d_[i_])) && d_[i_] != 'e' && d_[i_] != 'E';
  }
  bool done() {
    skip();
    return i_ >= d_.size();
  }
  char command() { return d_[i_++]; }
  bool number(double& v) {
    skip();
    if (i_ >= d_.size()) return false;
    const char* start = d_.c_str() + i_;
    char* end = nullptr;
    // strtod stops where the number ends, so "10-5" reads as 10 and then -5 without a separator.
    v = std::strtod(start, &end);
    if (end == start || !std::isfinite(v)) return false;
    i_ += static_cast<size_t>(end - start);
    return true;
  }

 private:
  const std::string& d_;
  size_t i_ = 0;
};

}  // namespace

std::vector<Polyline> flattenPath(const std::string& d, const Matrix& m) {
  Ctx c;
  cairo_t* cr = c.cr;
  Reader r(d);
  char cmd = 0;
  double cx = 0, cy = 0, sx = 0, sy = 0, lastCx = 0, lastCy = 0;
  char prev = 0;
  while (!r.done()) {
    // Numbers with no letter before them repeat the last command; data that starts with a number
    // gives no lines.
    if (r.atCommand()) cmd = r.command();
    else if (cmd == 0) break;
    bool rel = islower(static_cast<unsigned char>(cmd));
    char up = static_cast<char>(toupper(static_cast<unsigned char>(cmd)));
    double v[7];
    auto need = [&](int n) {
      for (int k = 0; k < n; ++k)
        if (!r.number(v[k])) return false;
      return true;
    };
    bool ok = true;
    switch (up) {
      case 'M':
        if (!(ok = need(2))) break;
        cx = rel ? cx + v[0] : v[0];
        cy = rel ? cy + v[1] : v[1];
        cairo_move_to(cr, cx, cy);
        sx = cx;
        sy = cy;
        cmd = rel ? 'l' : 'L';  // further pairs are lines
        break;
      case 'L':
        if (!(ok = need(2))) break;
        cx = rel ? cx + v[0] : v[0];
        cy = rel ? cy + v[1] : v[1];
        cairo_line_to(cr, cx, cy);
        break;
      case 'H':
        if (!(ok = need(1))) break;
        cx = rel ? cx + v[0] : v[0];
        cairo_line_to(cr, cx, cy);
        break;
      case 'V':
        if (!(ok = need(1))) break;
        cy = rel ? cy + v[0] : v[0];
        cairo_line_to(cr, cx, cy);
        break;
      case 'C':
      case 'S': {
        double x1, y1;
        if (up == 'C') {
          if (!(ok = need(6))) break;
          x1 = rel ? cx + v[0] : v[0];
          y1 = rel ? cy + v[1] : v[1];
          v[0] = v[2];
          v[1] = v[3];
          v[2] = v[4];
          v[3] = v[5];
        } else {
          if (!(ok = need(4))) break;
          bool smooth = prev == 'C' || prev == 'S';
          // The first control point mirrors the previous one about the current point: current x 10
          // and last control x 8 give 12. After a command of another kind it is the current point
          // itself.
          x1 = smooth ? 2 * cx - lastCx : cx;
          y1 = smooth ? 2 * cy - lastCy : cy;
        }
        double x2 = rel ? cx + v[0] : v[0], y2 = rel ? cy + v[1] : v[1];
        double x = rel ? cx + v[2] : v[2], y = rel ? cy + v[3] : v[3];
        cairo_curve_to(cr, x1, y1, x2, y2, x, y);
        lastCx = x2;
        lastCy = y2;
        cx = x;
        cy = y;
        break;
      }
      case 'Q':
      case 'T': {
        double qx, qy;
        if (up == 'Q') {
          if (!(ok = need(4))) break;
          qx = rel ? cx + v[0] : v[0];
          qy = rel ? cy + v[1] : v[1];
          v[0] = v[2];
          v[1] = v[3];
        } else {
          if (!(ok = need(2))) break;
          bool smooth = prev == 'Q' || prev == 'T';
          qx = smooth ? 2 * cx - lastCx : cx;
          qy = smooth ? 2 * cy - lastCy : cy;
        }
        double x = rel ? cx + v[0] : v[0], y = rel ? cy + v[1] : v[1];
        // The same curve as a cubic, each control point two thirds of the way from an end to the
        // quadratic one: ends at 0 and control at 6 put both at 4.
        cairo_curve_to(cr, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), x + 2.0 / 3 * (qx - x),
                       y + 2.0 / 3 * (qy - y), x, y);
        lastCx = qx;
        lastCy = qy;
        cx = x;
        cy = y;
        break;
      }
      case 'A':
        // An arc counts as a straight line to its end point; the first five numbers are read only
        // to reach it.
        if (!(ok = need(7))) break;
        cx = rel ? cx + v[5] : v[5];
        cy = rel ? cy + v[6] : v[6];
        cairo_line_to(cr, cx, cy);
        break;
      case 'Z':
        cairo_close_path(cr);
        // A relative command after a close starts from the subpath's first point.
        cx = sx;
        cy = sy;
        break;
      default:
        ok = false;
        break;
    }
    // What was drawn before a bad or incomplete command is kept.
    if (!ok) break;
    prev = up;
  }
  return flatten(cr, m);
}

std::vector<Polyline> flattenEllipse(double cx, double cy, double rx, double ry, const Matrix& m) {
  Ctx c;
  if (rx <= 0 || ry <= 0) return {};
  cairo_save(c.cr);
  cairo_translate(c.cr, cx, cy);
  cairo_scale(c.cr, rx, ry);
  cairo_new_sub_path(c.cr);
  // A full turn from the top: centre 10,10 with radii 4 and 2 starts at 10,8 before `m`.
  cairo_arc(c.cr, 0, 0, 1, -M_PI / 2, 1.5 * M_PI);
  // Restored before flattening, or the points would come back in unit circle coordinates; the path
  // itself isn't part of the saved state.
  cairo_restore(c.cr);
  return flatten(c.cr, m);
}

}  // namespace svgpath
