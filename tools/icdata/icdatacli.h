// The data-set tool's command line: icdata VERB ... (see --help).
//
//   icdata init  DIR [--seed FILE.json]   create a data set (all files, empty or from a seed)
//   icdata dump  DIR NAME [--raw]         the records of one file as JSON, one object a line
//   icdata load  DIR NAME FILE.json       add records to one file
//   icdata load  DIR NAME FILE.csv        the same from CSV with a header row of field names
//   icdata check DIR                      integrity check
//   icdata export DIR tickets|receipts [--from D] [--to D] [--format json|csv]
//   icdata demo  DIR [--date D]           the demo data set (tools/icdata/icdemo.h)
//   icdata backup DIR FILE                a copy of the data set as one new file, taken while
//                                         programs go on using it
//   icdata restore FILE DIR               the data set made from such a copy in a new or empty
//                                         directory, then checked as check does
//   icdata copy SRC DST                   the data set SRC copied into the new data set DST,
//                                         either of them a directory or on a server, then
//                                         checked as check does
//   icdata --version                      the tool's name and version
//
// Wherever a DIR is asked for, a data set on a server may be named instead:
// postgresql://[user@]host[:port]/database?dataset=NAME (host/dataset.h).
//
// Exit status: 0 done; 1 the verb found problems (check, restore); 2 the arguments, the input
// or the data set were unusable, with one line on standard error naming the file, record and
// field.
#pragma once

#include <iosfwd>

// Runs the tool; out and err take what would go to standard output and standard error.
int IcdataMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
