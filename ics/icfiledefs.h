// ICFILEDEFS: the definitions of every file of the suite that the two entry programs open or
// list.
//
// One table gives, for each file, its record length, whether it is a keyed file or a record
// file, and each key with its segments (offset, length, type, case folding) and whether it
// allows duplicates. The data-set tool creates data sets from it and the tests build their
// fixtures from it. A record length is the size of the file's record struct and the keys are
// the declarations beside that record (host/filekeys.h), so the table repeats no offset.
//
// Names are the suite's own ("ICMASTER", "GLBAL", "Coa.img", "APVnDes", ...) and are matched
// without regard to case. Three record files exist once per workstation and are created by
// the programs at run time under their base name followed by the workstation suffix (two or
// three digits): the temporary counter-ticket lines "ICTCD", the temporary receipt lines
// "ICTRD" and the serial numbers "ICSER". Their definitions here carry the base name.
//
// Name keys (item description, account name, customer name, vendor name, customer category)
// fold case, so a user typing "sm" finds "SMITH".
#pragma once

#include <string_view>
#include <vector>

#include "host/filedef.h"

// True when two file names are the same without regard to case.
bool ICFileNameIs(std::string_view name, std::string_view other);

// The definition of the file of that name (case-insensitive), or nullptr when the suite
// has no such file here. A per-workstation file is found by its base name only.
const host::FileDef* ICFileDef(std::string_view name);

// Every definition, inventory files first in catalogue order, then the ledger, receivables
// and payables files. The per-workstation files are among them.
const std::vector<host::FileDef>& ICFileDefs();

// True when the named file (case-insensitive) is one that each workstation creates for
// itself at run time ("ICTCD", "ICTRD", "ICSER"); a data set is created without them.
bool ICFileIsPerStation(std::string_view name);

// The definition of a per-workstation file given its full name: its base name followed by
// a workstation suffix of two or three digits ("ICTCD01", "ictrd345"); nullptr for any other
// name.
const host::FileDef* ICStationFileDef(std::string_view fileName);
