// Eine Zahlen-, Datums- oder Zeitumwandlung, die ein Leser nicht selbst
// abfängt, beendet das Laden mit diesem Fehler. Die Abläufe zeigen what() als
// allgemeinen Fehlerbericht; während der Formaterkennung gilt der Leser als
// ablehnend.
#pragma once

#include <stdexcept>
#include <string>

class EKonvertierungsfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
