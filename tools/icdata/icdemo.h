// The demo data set: a small store that both entry programs can be started on in both of
// their modes.
//
// The store is built relative to a processing date (normally today), so that it works
// whenever it is made: the fiscal calendar's current period holds the date, the stored
// counter-ticket batch lies in the date's month, no later than the date, and so on. It is
// a seed document (the shape of tools/icdata/seed-example.json) loaded through the same
// path as "icdata init --seed", so it is checked like any seed.
//
// What it holds: three locations (a store and a warehouse with default receipt accounts, one
// marked unusable); salespersons; more than thirty items (serialized ones, one with an
// alternate unit, an assembly with its components, one without an auxiliary record); more
// than thirty customers; vendors with "D", "E" and "M" terms, one marked deleted; open
// purchase orders with terms texts ("2/10 NET 30" among them; one for a one-time vendor, one
// partly received in stock units, a quantity that is not a whole number of its purchase unit);
// a chart of accounts with accounts that the entry programs' validation refuses; a three-year
// fiscal calendar; status records that let both programs start in new-entry and change mode;
// one stored counter-ticket batch and one stored receipt to change (received, serialized and
// canceled details, a charge on an account), with the status counters counting them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

// The demo seed for the processing date (a day number, not 0).
nlohmann::ordered_json DemoSeed(int32_t processingDate);

// Creates the demo data set in dir for the processing date (0 = today). Returns 0; 2 with
// a line on err when the data set cannot be made (dir already holds one, or the seed was
// refused), leaving no data set behind. The data set is closed afterwards.
int DemoDataSet(const std::string& dir, int32_t processingDate, std::ostream& err);
