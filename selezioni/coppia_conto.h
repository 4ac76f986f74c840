#pragma once
// The account pair of a selection page: the mastro and sottoconto edits,
// the name shown beside them and the pair the form keeps as chosen.

class QLabel;
class QLineEdit;

namespace vorn {

class Tabella;
struct Conto_cercato;

struct Coppia_conto
{
    QLineEdit *mmcc;
    QLineEdit *ssss;
    QLabel *nome;
    int &scelto_mmcc;
    int &scelto_ssss;
};

// Record r of t picked in a list: the pair shown with its RAG_SOC and kept,
// the focus on the sottoconto; no record (r 0): the pair cleared, the focus
// on the mastro.
void Conto_scelto(const Coppia_conto &p, Tabella &t, int r);

// The pair typed (c.mmcc, c.ssss) looked up through c: found, its name shown
// and the pair kept (true).
bool Conto_trovato(const Coppia_conto &p, Conto_cercato &c);

} // namespace vorn
