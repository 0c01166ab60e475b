module github.com/pavex-go/pavex

go 1.16
