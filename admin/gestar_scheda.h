#pragma once
// The record editor of single-record tables: one labelled control per field,
// generated at each opening and laid out in rows of 27 pixels.

#include <QString>

#include <vector>

class QLabel;
class QWidget;

namespace vorn {

struct Campo_scheda
{
    QString nome; // field name, trimmed
    char tipo = 'C';
    int larghezza = 0;
    int decimali = 0;
    QLabel *etichetta = nullptr;
    QWidget *controllo = nullptr; // null for logical and memo fields
};

struct Gestar_scheda
{
    std::vector<Campo_scheda> campi;
    QWidget *Primo_controllo = nullptr;
    QWidget *Ultimo_controllo = nullptr;
    bool bloccato = false; // the record lock was obtained

    int indice(const QWidget *controllo) const; // position among the fields, -1 when not one of them
};

// Width of the input control of a field, given the widest label L.
int Larghezza_controllo_scheda(char tipo, int larghezza_campo, int larghezza_etichette);

} // namespace vorn
