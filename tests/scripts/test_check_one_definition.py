#!/usr/bin/env python3
"""scripts/check-one-definition over trees planted in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-one-definition")

# Each pair of files defines one name twice; the reports, in name order.
CLASHES = {
    "lib/a.h": """\
        #pragma once
        namespace vorn {
        struct Doppio
        {
            int a = 0;
        };
        } // namespace vorn
    """,
    "lib/b.cpp": """\
        #include "lib/a.h"
        namespace vorn {
        void prima() {}
        class Doppio : public Base
        {
            ~Doppio();
        };
        } // namespace vorn
    """,
    "lib/annidato.h": """\
        namespace vorn::x {
        struct N
        {
        };
        }
    """,
    "lib/annidato.cpp": """\
        Q_DECLARE_METATYPE(vorn::Y)
        namespace vorn {
        namespace x {
        class VORN_EXPORT N final
        {
        };
        } // namespace x
        } // namespace vorn
    """,
    "documents/ordine.cpp": """\
        namespace vorn {
        struct Ordine::Impl
        {
        };
        }
    """,
    "documents/ordine_stampa.cpp": """\
        namespace vorn {
        template <class T>
        struct [[nodiscard]] Ordine::Impl
        {
        };
        }
    """,
    "tests/lib/prova.cpp": """\
        namespace vorn {
        struct alignas(8) Elenco
        {
        };
        }
    """,
    "reports/elenco.h": """\
        namespace vorn {
        template <class T> class Elenco : public std::vector<T>
        {
        };
        }
    """,
}
REPORTS = [
    "vorn::Doppio: lib/a.h:3, lib/b.cpp:4",
    "vorn::Elenco: reports/elenco.h:2, tests/lib/prova.cpp:2",
    "vorn::Ordine::Impl: documents/ordine.cpp:2, documents/ordine_stampa.cpp:3",
    "vorn::x::N: lib/annidato.cpp:4, lib/annidato.h:2",
]

# Names each of two files holds too, none a class of a namespace both share.
DISTINCT = {
    "lib/locale_a.cpp": """\
        namespace vorn {
        namespace {
        struct Locale
        {
        };
        namespace dentro {
        struct Sotto
        {
        };
        }
        } // namespace
        struct A
        {
            struct Impl
            {
            };
            void f()
            {
                struct Funzione
                {
                };
            }
        };
        void g()
        {
            struct Corpo
            {
            };
        }
        const auto h = [] {
            struct Lambda
            {
            };
            return 0;
        }();
        static const struct Voce tabella[] = {{1}, {2}};
        struct Voce crea() { return {}; }
        struct Voce;
        namespace a {
        struct Stesso
        {
        };
        }
        template <> struct Tratti<int>
        {
        };
        enum class Tipo { uno, due };
        extern "C" {
        struct Esterno
        {
        };
        }
        } // namespace vorn
    """,
    "lib/locale_b.cpp": """\
        // struct Falso {
        /* class Falso { */
        namespace vorn {
        namespace {
        class Locale
        {
        };
        namespace dentro {
        struct Sotto
        {
        };
        }
        } // namespace
        struct B
        {
            struct Impl
            {
            };
            friend class A;
            void f()
            {
                struct Funzione
                {
                };
            }
        };
        void g()
        {
            struct Corpo
            {
            };
        }
        const auto h = [] {
            struct Lambda
            {
            };
            return 0;
        }();
        const char *testo = "struct Falso {", *grezzo = R"x(class " Falso { )x";
        const long mille = 1'000, graffa = '{';
        struct Voce;
        namespace b {
        struct Stesso
        {
        };
        }
        template <> struct Tratti<double>
        {
        };
        enum class Tipo { uno, due };
        #if VORN_UNO
        struct Ramo
        {
            int a;
        };
        #else
        struct Ramo
        {
            long a;
        };
        #endif
        } // namespace vorn
        extern "C" {
        struct Esterno
        {
        };
        }
    """,
    # Build folders are not read.
    "build/lib/a.h": "namespace vorn { struct Esterno {}; struct A {}; }\n",
    "altrove/CMakeCache.txt": "",
    "altrove/b.h": "namespace vorn { struct B {}; }\n",
}


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


def check(files):
    with tempfile.TemporaryDirectory() as root:
        plant(root, files)
        run = subprocess.run([CHECK, root], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()


class CheckOneDefinition(unittest.TestCase):
    def test_names_defined_twice_are_reported_with_their_places(self):
        status, out = check({**CLASHES, **DISTINCT})
        self.assertEqual(status, 1)
        self.assertEqual(out[:-1], REPORTS)
        self.assertIn("share a name", out[-1])

    def test_file_local_nested_and_other_namespace_classes_pass(self):
        status, out = check(DISTINCT)
        self.assertEqual(status, 0, out)
        self.assertEqual(out, ["The 2 files: every class of a namespace has one definition."])

    def test_a_file_whose_braces_do_not_balance_fails(self):
        status, out = check({"lib/rotto.h": "namespace vorn {\nstruct A {\n};\n", "lib/chiuso.h": "}\n"})
        self.assertEqual(status, 1)
        self.assertEqual(sorted(out), ["lib/chiuso.h:1: '}' closes nothing", "lib/rotto.h: unbalanced braces at the end"])


if __name__ == "__main__":
    sys.exit(unittest.main())
