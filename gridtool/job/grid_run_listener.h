#pragma once
// What a batch run did to the files, told as it happens: which base map is being made, which
// was repaired, which target was backed up and written. The windows show their own status
// texts and listen to none of this; the command line prints it at the end of a run.

#include <string>

#include "gridtool/maps/map_catalogue.h"
#include "gridtool/maps/sample_maps.h"

class TGridRunListener {
 public:
  virtual ~TGridRunListener() = default;
  // The job for one map begins; baseMap is the file it reads.
  virtual void MapStarted(TFacet facet, TMapScale scale, const std::string& baseMap) = 0;
  // The base map's rows were padded on disk; its old bytes stand under badData.
  virtual void BaseMapRepaired(const std::string& baseMap, const std::string& badData) = 0;
  // The base map's rows were padded in memory only; the file was left as it was.
  virtual void BaseMapRepairedInMemory(const std::string& baseMap) = 0;
  // The base map is loaded, and its size known: a file copied under another map's name has not
  // the size that the name stands for (SampleMapSize).
  virtual void BaseMapLoaded(const std::string& /*baseMap*/, TMapSize /*size*/) {}
  // A target is about to be written (its errors name it).
  virtual void TargetStarted(const std::string& target) = 0;
  virtual void TargetBackedUp(const std::string& target, const std::string& backup) = 0;
  // The target is replaced without a new backup: an earlier one stands under backup.
  virtual void TargetBackupKept(const std::string& /*target*/, const std::string& /*backup*/) {}
  // The target already holds exactly the new map, so writing it changes none of its bytes; told
  // before TargetWritten, by a dry run only (a run does not compare a target whose backup stands).
  virtual void TargetUnchanged(const std::string& /*target*/) {}
  virtual void TargetWritten(const std::string& target) = 0;
  // The job for the map ends with its targets written.
  virtual void MapFinished(TFacet facet, TMapScale scale) = 0;
};
