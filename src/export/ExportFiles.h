#pragma once
// Creating the session's orders files for the operator and sending them.

// With DoChecks the whole-orders check runs first and nothing more happens when the manager
// keeps working on the orders.
void CreateExportFiles(bool doChecks);
