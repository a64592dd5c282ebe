#pragma once
// TPersistent: the root of the objects that copy themselves into one another.
// Assign asks the source to assign itself (AssignTo); a pair that neither side
// knows raises EConvertError "Cannot assign a <source> to a <destination>".

#include <string>

class TFiler;

class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  // Class name used in conversion error messages ("TBitmap", "TBigBitmap", ...).
  virtual std::string ClassName() const = 0;

  // Copies source into this object. nullptr raises EConvertError ("Cannot assign a nil to a ...").
  virtual void Assign(TPersistent* source);

 protected:
  // Copies this object into dest; the default knows no destination and raises EConvertError.
  virtual void AssignTo(TPersistent& dest) const;
  // Raises EConvertError naming source (nullptr: "nil") and this object.
  [[noreturn]] void AssignError(const TPersistent* source) const;
  // Tells filer the properties that the object streams itself (filer.h); the default has none.
  virtual void DefineProperties(TFiler& filer);

 private:
  friend class TFiler;  // asks for the properties when an object is written or read
};
