#!/usr/bin/env python3
"""Loopback TCP relay that holds every answer back by a fixed delay, for scripts/medir.

Each client connection gets its own connection to the upstream server; whenever the client has
sent a request, the first bytes of the answer wait --atraso-ms before they are passed on. The
relay counts the client connections and writes the request line of every request to --registro,
so a measurement can say how many TCP connections a program opened and replay the same URLs.

    atraso_proxy.py --destino 127.0.0.1:8080 --atraso-ms 50 --registro pedidos.txt

The first line on standard output is the relay's address (http://127.0.0.1:PORT). SIGTERM ends it
after writing "conexoes N" to the register. Loopback only.
"""
import argparse
import signal
import socket
import sys
import threading
import time


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--destino", required=True, help="upstream HOST:PORT (loopback)")
    p.add_argument("--atraso-ms", type=float, default=50.0)
    p.add_argument("--registro", required=True, help="file for request lines and the count")
    a = p.parse_args(argv)
    host, porta = a.destino.rsplit(":", 1)
    if host not in ("127.0.0.1", "localhost"):
        sys.exit("loopback only")
    atraso = a.atraso_ms / 1000.0

    trava = threading.Lock()
    conexoes = 0
    registro = open(a.registro, "w", encoding="utf-8")

    def anotar(linha):
        with trava:
            registro.write(linha + "\n")
            registro.flush()

    def encaminhar(cliente):
        servidor = socket.create_connection((host, int(porta)))
        pendente = threading.Event()  # a request went out and its answer has not started

        def ida():
            try:
                while dados := cliente.recv(65536):
                    for linha in dados.split(b"\r\n"):
                        if linha.startswith((b"GET ", b"HEAD ", b"POST ")):
                            anotar(linha.decode("latin-1"))
                    pendente.set()
                    servidor.sendall(dados)
            except OSError:
                pass
            finally:
                try:
                    servidor.shutdown(socket.SHUT_WR)
                except OSError:
                    pass

        def volta():
            try:
                while dados := servidor.recv(65536):
                    if pendente.is_set():
                        pendente.clear()
                        time.sleep(atraso)
                    cliente.sendall(dados)
            except OSError:
                pass
            finally:
                for s in (cliente, servidor):
                    try:
                        s.close()
                    except OSError:
                        pass

        threading.Thread(target=ida, daemon=True).start()
        threading.Thread(target=volta, daemon=True).start()

    escuta = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    escuta.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escuta.bind(("127.0.0.1", 0))
    escuta.listen(64)
    print(f"http://127.0.0.1:{escuta.getsockname()[1]}", flush=True)

    def terminar(*_):
        with trava:
            registro.write(f"conexoes {conexoes}\n")
            registro.close()
        sys.exit(0)

    signal.signal(signal.SIGTERM, terminar)
    while True:
        cliente, _ = escuta.accept()
        cliente.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with trava:
            conexoes += 1
        encaminhar(cliente)


if __name__ == "__main__":
    main()
