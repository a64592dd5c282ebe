#include "mapfiles/map_names.h"

std::string MapFileName(const std::string& number, const std::string& typePart, const std::string& scalePart) {
  std::string name;
  name.reserve(number.size() + typePart.size() + scalePart.size() + 8);
  name.append("MAP").append(number).append("-").append(typePart).append(scalePart).append(".BMP");
  return name;
}
